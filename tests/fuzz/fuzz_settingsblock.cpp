// The settings block reader on any lines, with either separator (the first byte chooses: even for ";", odd
// for TAB). Whatever it reads must survive a write and a read unchanged.
#include "fuzz_support.h"
#include "settings/settingsblock.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QChar separator = (data[0] % 2 == 0) ? settings::PreferencesSeparator : settings::GalleryListSeparator;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QStringList lines = text.split(u'\n');

    SettingsRecord record;
    settings::readSettingsBlock(lines, 0, record, separator);
    const QStringList written = settings::settingsBlockLines(record, separator);
    FUZZ_CHECK(written.size() == 40);

    SettingsRecord again;
    settings::readSettingsBlock(written, 0, again, separator);
    FUZZ_CHECK(settings::settingsBlockLines(again, separator) == written);
    return 0;
}
