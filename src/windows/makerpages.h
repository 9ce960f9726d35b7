#pragma once

#include <QString>

// The maker's pages on its web host, which the build sets (PICTAVO_WEB_HOST).
namespace MakerPages {
QString donation(); // the donation page: "/paypal.php" with the query "app=Pictavo"
QString home();     // the maker's home page
} // namespace MakerPages
