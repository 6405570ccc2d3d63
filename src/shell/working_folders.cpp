// Working folders, the spare settings files that ship beside the program, and where the platform
// may keep per-user copies of the default data folder.
#include "shell/working_folders.hpp"

#include "groups/member_file.hpp"
#include "keys/key_assignment.hpp"
#include "program/file_error.hpp"
#include "program/kisodata_file.hpp"
#include "reference/reference_read.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"
#include "shell/facility_names.hpp"

namespace shell {

void restoreFromTemplate(Quorvex& q, const rt::Bytes& templateName, const rt::Bytes& settingsName) {
    // Both tests always run; an existing settings file is never replaced, even when empty.
    bool templateThere = false, settingsThere = true;
    fileStepOrReport(q, templateName, nullptr, [&] { templateThere = rt::fileExists(templateName); });
    try {
        settingsThere = rt::fileExists(settingsName);
    } catch (const rt::Error&) {
        // Its read later in start-up names it.
    }
    if (templateThere && !settingsThere) rt::copyFile(templateName, settingsName, false);
}

}  // namespace shell

void makeWorkingFolders(Quorvex&) {
    if (!rt::folderExists("Zornak_F")) rt::makeFolder("Zornak_F");
    if (!rt::folderExists("XR_SYSTEM")) rt::makeFolder("XR_SYSTEM");
}

void restoreSpareSettings(Quorvex& q) {
    const struct {
        const char* spare;
        const rt::Bytes& settings;
    } kPairs[] = {
        {"DUM_KEYBOAD", keys::keyAssignmentFile().name()},
        {"DUM_KIJUN.DA", reference::referenceTableFile()},
        {"DUM_KISODATA", kisodataFile().name()},
        {"DUM_sisetu", facilityFile().name()},
    };
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        shell::restoreFromTemplate(q, kPairs[i].spare, kPairs[i].settings);
        // A 20 ms pause after each of the first three pairs; the fourth one's pause opens the
        // next phase.
        if (i + 1 < std::size(kPairs)) q.rt.waitTicks(2);
    }
}

void restoreGroupTemplate(Quorvex& q) {
    q.rt.waitTicks(2);
    shell::restoreFromTemplate(q, "DUM_SUMOFITEM", groups::groupMemberFile().name());
    q.rt.waitTicks(2);
}

void buildVirtualStorePaths(Quorvex& q) {
    // Where the platform may have put result files written below an install folder "Quorvex".
    // The paths are built as they stand, whether they name anything or not.
    const rt::Bytes head = "C:\\Users\\" + rt::trim(q.rt.env().userName()) + "\\AppData\\Local\\VirtualStore\\";
    q.program.VIRTUAL_STORE_DATA_FOLDER(1) = head + "Program Files\\Quorvex\\Zornak_F";
    q.program.VIRTUAL_STORE_DATA_FOLDER(2) = head + "Program Files (x86)\\Quorvex\\Zornak_F";
}
