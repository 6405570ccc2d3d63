#include "keys/key_assignment.hpp"

#include <utility>

#include "program/file_error.hpp"
#include "rt/text.hpp"

namespace {

std::vector<settings::Field> keyFields() {
    std::vector<settings::Field> fields;
    for (int i = 1; i <= 32; ++i) {
        fields.push_back(
            {20 * i, 10, [i](Quorvex& q) -> rt::Bytes& { return q.keys.ADD_KEY(i); }, settings::Reading::FirstByte});
        fields.push_back({20 * i + 10, 10, [i](Quorvex& q) -> rt::Bytes& { return q.keys.SUBTRACT_KEY(i); },
                          settings::Reading::FirstByte});
    }
    return fields;
}

// Add 1, subtract 1, add 2, ...: the order in which a typed key is looked for.
void joinAssignedKeys(KeysState& k) {
    k.ASSIGNED_KEYS.clear();
    for (int i = 1; i <= 32; ++i) k.ASSIGNED_KEYS += k.ADD_KEY(i) + k.SUBTRACT_KEY(i);
}

void exchangeTable(KeysState& k, keys::KeyTable& table) {
    std::swap(k.ADD_KEY, table.add);
    std::swap(k.SUBTRACT_KEY, table.subtract);
}

}  // namespace

void readKeyAssignment(Quorvex& q) {
    keys::keyAssignmentFile().read(q);
    joinAssignedKeys(q.keys);
}

namespace keys {

const settings::SettingsFile& keyAssignmentFile() {
    static const settings::SettingsFile file("XR_SYSTEM\\KEYBOAD", 1000, keyFields(),
                                             [](Quorvex& q) -> bool& { return q.keys.KEY_ASSIGN_LOADED; });
    return file;
}

rt::Bytes keyFromText(const rt::Bytes& text) { return rt::left(rt::trim(text), 1); }

bool recordKeyAssignment(Quorvex& q, KeyTable table, rt::Form* owner) {
    const settings::SettingsFile& file = keyAssignmentFile();
    KeysState& k = q.keys;
    for (int i = 1; i <= 32; ++i) {  // each key once more as the record holds it
        table.add(i) = keyFromText(table.add(i));
        table.subtract(i) = keyFromText(table.subtract(i));
    }
    if (!file.loaded(q)) {  // the stored keys could not be read: never replace them
        reportFileError(q, file.name(), owner);
        return false;
    }
    // The record is written from the key table, so the new keys stand in it while they are
    // stored and leave it again when that fails.
    exchangeTable(k, table);
    try {
        file.writeOrRaise(q, owner);
    } catch (const rt::Error&) {
        exchangeTable(k, table);
        reportFileError(q, file.name(), owner);
        return false;
    }
    joinAssignedKeys(k);
    return true;
}

}  // namespace keys
