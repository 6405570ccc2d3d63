// Working folders and the spare settings files that ship beside the program.
#include "rt/files.hpp"
#include "shell/startup.hpp"

void restoreFromTemplate(const rt::Bytes& templateName, const rt::Bytes& settingsName) {
    // Both tests always run; an existing settings file is never replaced, even when empty.
    const bool templateThere = rt::fileExists(templateName);
    const bool settingsThere = rt::fileExists(settingsName);
    if (templateThere && !settingsThere) rt::copyFile(templateName, settingsName, false);
}

void makeWorkingFolders(Quorvex&) {
    if (!rt::folderExists("Zornak_F")) rt::makeFolder("Zornak_F");
    if (!rt::folderExists("XR_SYSTEM")) rt::makeFolder("XR_SYSTEM");
}

void restoreSpareSettings(Quorvex& q) {
    static const char* const kPairs[][2] = {
        {"DUM_KEYBOAD", "XR_SYSTEM\\KEYBOAD"},
        {"DUM_KIJUN.DA", "XR_SYSTEM\\KIJUN.DA"},
        {"DUM_KISODATA", "XR_SYSTEM\\KISODATA"},
        {"DUM_sisetu", "XR_SYSTEM\\sisetu"},
    };
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        restoreFromTemplate(kPairs[i][0], kPairs[i][1]);
        // A 20 ms pause after each of the first three pairs; the fourth one's pause opens the
        // next phase.
        if (i + 1 < std::size(kPairs)) q.rt.waitTicks(2);
    }
}

void restoreGroupTemplate(Quorvex& q) {
    q.rt.waitTicks(2);
    restoreFromTemplate("DUM_SUMOFITEM", "XR_SYSTEM\\SUMOFITEM");
    q.rt.waitTicks(2);
}
