#pragma once

#include <QStringList>

class TfMainFrm;

// `kx40 FILE.dat`: the data file named on the command line (the file manager
// passes the one the user opened) opens as soon as the window runs. One that
// cannot be opened gets the usual message and the program goes on without it.
void OpenStartFile(TfMainFrm& window, const QStringList& arguments);
