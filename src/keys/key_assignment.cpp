#include "keys/key_assignment.hpp"

namespace {

std::vector<settings::Field> keyFields() {
    std::vector<settings::Field> fields;
    for (int i = 1; i <= 32; ++i) {
        fields.push_back({20 * i, 10, [i](Quorvex& q) -> rt::Bytes& { return q.keys.ADD_KEY(i); },
                          settings::Reading::FirstByte});
        fields.push_back({20 * i + 10, 10, [i](Quorvex& q) -> rt::Bytes& { return q.keys.SUBTRACT_KEY(i); },
                          settings::Reading::FirstByte});
    }
    return fields;
}

}  // namespace

const settings::SettingsFile& keyAssignmentFile() {
    static const settings::SettingsFile file("XR_SYSTEM\\KEYBOAD", 1000, keyFields(),
                                             [](Quorvex& q) -> bool& { return q.keys.KEY_ASSIGN_LOADED; });
    return file;
}

void readKeyAssignment(Quorvex& q) {
    KeysState& k = q.keys;
    keyAssignmentFile().read(q);
    k.ASSIGNED_KEYS.clear();
    for (int i = 1; i <= 32; ++i) k.ASSIGNED_KEYS += k.ADD_KEY(i) + k.SUBTRACT_KEY(i);
}
