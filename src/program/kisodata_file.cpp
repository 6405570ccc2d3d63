#include "program/kisodata_file.hpp"

namespace {

constexpr int kSlots = 60, kSlotWidth = 30;

std::vector<settings::Field> kisodataFields() {
    std::vector<settings::Field> fields;
    for (int k = 1; k <= kSlots; ++k)
        fields.push_back(
            {kSlotWidth * k, kSlotWidth, [k](Quorvex& q) -> rt::Bytes& { return q.counting.KISODATA_FIELD(k); }});
    return fields;
}

}  // namespace

const settings::SettingsFile& kisodataFile() {
    static const settings::SettingsFile file("XR_SYSTEM\\KISODATA", 2000, kisodataFields(),
                                             [](Quorvex& q) -> bool& { return q.counting.KISODATA_LOADED; });
    return file;
}

void readKisodata(Quorvex& q) { kisodataFile().read(q); }

bool KISODATA_SAVE(Quorvex& q) { return kisodataFile().write(q); }
