#include "framework/dialogs.h"
#include "picturelist/window1.h"

// The gallery generator: the command and its steps. Writing galleries comes with the generator's own
// code; until then the command says so instead of pretending to write anything.

void Window1Class::makeBtn_Action()
{
    fw::MsgBox(QStringLiteral("Saving the web gallery is not available in this version."));
}

bool Window1Class::makeTheFolders() { return false; }
QString Window1Class::resizeImages() { return QString(); }
