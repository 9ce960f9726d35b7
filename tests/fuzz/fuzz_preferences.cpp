// The preferences file on any bytes: it loads without a crash, and what it loaded is written and read back
// unchanged.
#include "framework/folderitem.h"
#include "fuzz_support.h"
#include "settings/preferencesfile.h"
#include "settings/settingsblock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto file = fw::FolderItem::fromPath(fuzz::writeScratch(QStringLiteral("Pictavo.prefs"), data, size));
    SettingsRecord record;
    const PreferencesRead read = loadPreferences(record, file);
    FUZZ_CHECK(read.fileRead);
    const QStringList lines = settings::settingsBlockLines(record, settings::PreferencesSeparator);

    const auto copy = fw::FolderItem::fromPath(fuzz::scratchPath(QStringLiteral("copy.prefs")));
    savePreferences(record, copy);
    SettingsRecord again;
    const PreferencesRead reread = loadPreferences(again, copy);
    FUZZ_CHECK(reread.fileRead && !reread.firstLaunch);
    FUZZ_CHECK(settings::settingsBlockLines(again, settings::PreferencesSeparator) == lines);
    return 0;
}
