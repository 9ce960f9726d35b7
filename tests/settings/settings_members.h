/*
 * Lists every setting of SettingsRecord as a name paired with a pointer to that member, so tests
 * can loop over all settings without naming each one. The pointer is a variant whose alternative
 * is deduced from the member's declared type: text, colour or 64-bit integer. valueText and
 * sentinelRecord both branch on that variant with get_if and treat whatever is left as the integer
 * alternative. Together they let a test print any setting readably and build a record in which
 * every setting differs from every other.
 */
#pragma once

// The 39 settings by name, for tests that look at every setting.

#include "settings/settingsrecord.h"

#include <QColor>
#include <QString>
#include <variant>
#include <vector>

namespace settings_test {

using TextMember = QString SettingsRecord::*;
using ColourMember = QColor SettingsRecord::*;
using IntMember = qint64 SettingsRecord::*;

// name points to a string literal; pointer selects the same member in any SettingsRecord it is
// applied to.
struct Member {
    const char* name;
    std::variant<TextMember, ColourMember, IntMember> pointer;
};

// In the order of the record: texts, then colour twins and numbers (1 to 39).
inline const std::vector<Member>& allMembers()
{
    using R = SettingsRecord;
    // Built once on the first call and then returned by reference. A member whose type is none of
    // the three alternatives would not compile here.
    static const std::vector<Member> members{
        {"index_bgColor", &R::index_bgColor},
        {"index_bgColorRGB", &R::index_bgColorRGB},
        {"index_titleColor", &R::index_titleColor},
        {"index_titleColorRGB", &R::index_titleColorRGB},
        {"index_titleSize", &R::index_titleSize},
        {"page_titleColor", &R::page_titleColor},
        {"page_titleColorRGB", &R::page_titleColorRGB},
        {"page_titleSize", &R::page_titleSize},
        {"page_textColor", &R::page_textColor},
        {"page_textColorRGB", &R::page_textColorRGB},
        {"page_textSize", &R::page_textSize},
        {"link_color", &R::link_color},
        {"link_colorRGB", &R::link_colorRGB},
        {"link_hoverColor", &R::link_hoverColor},
        {"link_hoverColorRGB", &R::link_hoverColorRGB},
        {"link_bkgnd", &R::link_bkgnd},
        {"link_bkgndRGB", &R::link_bkgndRGB},
        {"pageFonts", &R::pageFonts},
        {"jpgQuality", &R::jpgQuality},
        {"theBrowser", &R::theBrowser},
        {"footerText", &R::footerText},
        {"thumbsPerLine", &R::thumbsPerLine},
        {"slideTempo", &R::slideTempo},
        {"cellSpacing", &R::cellSpacing},
        {"WWidth", &R::WWidth},
        {"WHeight", &R::WHeight},
        {"WTop", &R::WTop},
        {"WLeft", &R::WLeft},
        {"lastSizeImage", &R::lastSizeImage},
        {"lastSizeThumb", &R::lastSizeThumb},
        {"linkStart", &R::linkStart},
        {"linkPrev", &R::linkPrev},
        {"linkMenu", &R::linkMenu},
        {"linkNext", &R::linkNext},
        {"linkSpace1", &R::linkSpace1},
        {"linkSpace2", &R::linkSpace2},
        {"descrText", &R::descrText},
        {"descrText1", &R::descrText1},
        {"isTAG", &R::isTAG},
    };
    return members;
}

// A printable form of one setting, for comparisons with a readable failure message.
inline QString valueText(const SettingsRecord& record, const Member& member)
{
    // Quotes keep an empty text ("") distinct from the number 0 in a failure message.
    if (const auto* text = std::get_if<TextMember>(&member.pointer))
        return QStringLiteral("\"%1\"").arg(record.**text);
    if (const auto* colour = std::get_if<ColourMember>(&member.pointer)) {
        const QColor& c = record.**colour;
        // The " odd" suffix marks a colour that is invalid, not in RGB spec, or not fully opaque.
        // Two colours with equal components but a different spec or alpha therefore still print
        // differently.
        return QStringLiteral("rgb(%1, %2, %3)%4").arg(c.red()).arg(c.green()).arg(c.blue())
            .arg(c.isValid() && c.spec() == QColor::Rgb && c.alpha() == 255 ? QString() : QStringLiteral(" odd"));
    }
    // The only alternative left is the integer member.
    return QString::number(record.*std::get<IntMember>(member.pointer));
}

// A record whose every setting holds a value of its own that no default or preset assigns.
inline SettingsRecord sentinelRecord()
{
    SettingsRecord record;
    // k is the 1-based position in the member list. The colour at position 2 (index_bgColorRGB)
    // becomes QColor(2, 4, 6), and WWidth at position 25 becomes -1025. With 39 members, 3k stays
    // at most 117, so every colour component is valid.
    int k = 0;
    for (const Member& member : allMembers()) {
        ++k;
        if (const auto* text = std::get_if<TextMember>(&member.pointer))
            record.**text = QStringLiteral("sentinel %1").arg(QString::fromLatin1(member.name));
        else if (const auto* colour = std::get_if<ColourMember>(&member.pointer))
            record.**colour = QColor(k, 2 * k, 3 * k);
        else
            record.*std::get<IntMember>(member.pointer) = -1000 - k;
    }
    return record;
}

} // namespace settings_test
