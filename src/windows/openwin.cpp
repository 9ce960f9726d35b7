#include "windows/openwin.h"

OpenWinClass::OpenWinClass()
{
    setWindowTitle(QStringLiteral("Pictavo - Welcome!"));
    setWidth(600);
    setHeight(400);
}
