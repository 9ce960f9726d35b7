#include "windows/infowin.h"

InfoWinClass::InfoWinClass()
{
    setWindowTitle(QStringLiteral("Pictavo - Help"));
    setWidth(600);
    setHeight(500);
}
