#pragma once
// The working folders, the spare settings files shipped beside the program, and the per-user
// copies of the default data folder.
#include "program/quorvex.hpp"

// Start-up steps.
void makeWorkingFolders(Quorvex& q);      // "Zornak_F" and "XR_SYSTEM"
void restoreSpareSettings(Quorvex& q);    // four settings files from their templates
void restoreGroupTemplate(Quorvex& q);    // "SUMOFITEM" from its template
void buildVirtualStorePaths(Quorvex& q);  // per-user copies of the default data folder

namespace shell {
// Restores a settings file from its spare template: copied byte for byte exactly when the
// template exists as a file and no file of the settings file's name exists. A name that cannot be
// looked at copies nothing: a template is named in the "ERROR" box, a settings file by its read.
void restoreFromTemplate(Quorvex& q, const rt::Bytes& templateName, const rt::Bytes& settingsName);
}  // namespace shell
