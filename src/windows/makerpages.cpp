/*
 * Builds the maker's page addresses from one web host, which the build may set and otherwise falls
 * back on.
 */
#include "windows/makerpages.h"

#ifndef PICTAVO_WEB_HOST
#define PICTAVO_WEB_HOST "https://pictavo.example.org"
#endif

namespace MakerPages {

QString donation() { return QStringLiteral(PICTAVO_WEB_HOST "/paypal.php?app=Pictavo"); }

QString home() { return QStringLiteral(PICTAVO_WEB_HOST "/"); }

} // namespace MakerPages
