// The platform's version, read once at start: its name for the inquiry mail, its number for the
// install-location check, and the flag by which the header hints place themselves.
#include <array>

#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/os_version.hpp"

namespace {

struct KnownVersion {
    float number;  // compared in single precision, as the version value is read back
    const char* name;
};
// Tested in this order; a later match replaces an earlier one.
const std::array<KnownVersion, 9> kKnownVersions = {{
    {7.0F, "Windows 7"},
    {6.1F, "Windows 7"},
    {6.0F, "Windows Vista or Windows Server Longhorn"},
    {5.2F, "Windows Server 2003 R2 or Windows Server 2003"},
    {5.1F, "Windows XP"},
    {5.0F, "Windows 2000"},
    {4.9F, "Windows Me"},
    {4.1F, "Windows 98"},
    {4.0F, "Windows 95 or Windows NT"},
}};

}  // namespace

void detectOsVersion(Quorvex& q) {
    ShellState& s = q.shell;
    const rt::OsVersion v = q.rt.env().osVersion();
    const rt::Bytes platformText = rt::format(v.platform, rt::sj(u8"プラットホームID     ########"));
    s.OS_NAME = "Windows XXX";
    // Major "." minor read as one decimal number: minor 1 and minor 10 give the same value.
    const rt::Bytes versionText = rt::str(v.major) + "." + rt::str(v.minor);
    const rt::Bytes versionLine = rt::format(rt::val(versionText), rt::sj(u8"バージョン           ######.#"));
    s.OS_VERSION_VALUE_TEXT = rt::right(versionLine, 8);
    const float version = static_cast<float>(rt::val(s.OS_VERSION_VALUE_TEXT));
    for (const KnownVersion& k : kKnownVersions)
        if (version == k.number) s.OS_NAME = k.name;
    if (rt::val(rt::right(platformText, 8)) == 0) s.OS_NAME = "Windows 3.1";
    q.program.NEWER_THAN_VISTA_FLAG = version >= 6 ? "2" : "1";
}
