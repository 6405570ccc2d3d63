/*
 * Builds the facility settings record from eleven program variables, and sends text questions to
 * the shared ask-and-store loop with the facility's limits. The record object is built on first
 * use and then reused. Index k of its field list maps to bytes 100k to 100k+99.
 */
#include "program/facility_record.hpp"

#include "program/ask_name.hpp"

namespace {

// Fields sit end to end, so field k starts at byte k*100 (0, 100, ... 1000).
constexpr int kFieldWidth = 100;
constexpr size_t kLongestText = 50;

// The eleven fields in their order.
std::vector<settings::Field> facilityFields() {
    using Var = rt::Bytes& (*)(Quorvex&);
    // Order matters. The position k in this array is the field's slot in the record, so inserting
    // an entry shifts every later text on disk.
    const Var variables[] = {
        [](Quorvex& q) -> rt::Bytes& { return q.program.FACILITY_NAME; },
        [](Quorvex& q) -> rt::Bytes& { return q.program.MEASUREMENT_NAME; },
        [](Quorvex& q) -> rt::Bytes& { return q.people.OPTION_LIST_CAPTION(1); },
        [](Quorvex& q) -> rt::Bytes& { return q.people.OPTION_LIST_CAPTION(2); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.COMMENT_NAME(1); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.COMMENT_NAME(2); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.COMMENT_NAME(3); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.IMAGE_FOLDER; },
        [](Quorvex& q) -> rt::Bytes& { return q.program.FACILITY_SPARE_TEXT(9); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.FACILITY_SPARE_TEXT(10); },
        [](Quorvex& q) -> rt::Bytes& { return q.program.FACILITY_SPARE_TEXT(11); },
    };
    std::vector<settings::Field> fields;
    // Eleven fields of 100 bytes end at byte 1100, inside the record length of 1200 given below.
    for (size_t k = 0; k < std::size(variables); ++k)
        fields.push_back({static_cast<int>(k) * kFieldWidth, kFieldWidth, variables[k]});
    return fields;
}

}  // namespace

const settings::SettingsFile& facilityFile() {
    // A function-local static, built once on the first call; every caller then shares one field
    // list. The last lambda names the flag that tells whether start-up loaded the record.
    static const settings::SettingsFile file("XR_SYSTEM\\sisetu", 1200, facilityFields(),
                                             [](Quorvex& q) -> bool& { return q.program.FACILITY_LOADED; });
    return file;
}

bool saveFacilityRecord(Quorvex& q) { return facilityFile().write(q); }

bool askFacilityText(Quorvex& q, rt::Form& owner, const FacilityTextQuestion& question, rt::Bytes& value,
                     rt::Control& button, size_t captionLimit) {
    // The input mode while asking is 4 instead of NameQuestion's default of 2. The 50-byte limit
    // is fixed here for every facility text.
    const NameQuestion asked{.title = question.title,
                             .prompt = question.prompt,
                             .tooLong = question.tooLong,
                             .longest = kLongestText,
                             .imeMode = 4,
                             .emptyAsksAgain = question.emptyAsksAgain};
    // Because the write goes through facilityFile(), a failed store gives value and button text
    // back.
    return askAndStoreName(q, owner, asked, {facilityFile(), value, button, captionLimit});
}
