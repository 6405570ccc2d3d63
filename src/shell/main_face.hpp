#pragma once
// The main window's fixed face outside the counting controls, painted at start-up.
#include "program/quorvex.hpp"

void paintTitleAndHeader(Quorvex& q);    // title, header labels, date field
void paintItemAndSumLabels(Quorvex& q);  // ITEM_01..32, group captions, "Total"
void paintHotSpotPanels(Quorvex& q);     // the hot-spot panels, "%" and "Co"
