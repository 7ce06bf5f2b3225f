#pragma once

#include "editors/DifferenceRows.h"

#include <vector>

class QTableWidget;
class QWidget;

// The list of differences between the image and a radio that the verify and
// the write dialog show, named "gvDiff": one row a difference, with the
// place, what the image would write and what the radio holds. Its column
// headings are translated as any grid's (keys gvDiff.1 to gvDiff.3).
QTableWidget* MakeDifferenceList(QWidget* parent);
void ShowDifferences(QTableWidget& list, const std::vector<TDifferenceRow>& rows);
