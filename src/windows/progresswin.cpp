#include "windows/progresswin.h"

ProgressWInClass::ProgressWInClass()
{
    setWindowTitle(QStringLiteral("Progress win"));
    setWidth(534);
    setHeight(190);
}
