#include "windows/aboutwin.h"

AboutWinClass::AboutWinClass()
{
    setWindowTitle(QStringLiteral("About Pictavo..."));
    setWidth(500);
    setHeight(400);
}
