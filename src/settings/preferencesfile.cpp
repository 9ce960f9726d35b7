/*
 * Reads and writes the preferences file as two header lines followed by the shared settings block,
 * with ";" between fields. Saving writes the comment line, the version and the block. Loading
 * first reads at most 40 lines into a list, so a missing or unreadable file falls back to the
 * defaults without the record being touched. Only after that does it assign the pairs, starting
 * from the third line.
 */
#include "settings/preferencesfile.h"

#include "framework/errors.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "settings/settingsblock.h"

#include <QStringList>


namespace {

constexpr int LinesRead = 40; // the version pair and the 19 pairs; "//" and "// EOF" are not read

// Applies the style first, then the other settings; the answer reports no file read, an empty
// version and a first launch.
PreferencesRead applyDefaults(SettingsRecord& record)
{
    record.defaultStyle();
    record.defaultPrefs();
    return {false, QString(), true};
}

} // namespace

fw::FolderItemPtr preferencesFile()
{
    return fw::SpecialFolder::Preferences()->Child(QString::fromLatin1(PreferencesFileName));
}

void savePreferences(const SettingsRecord& record, const fw::FolderItemPtr& file)
{
    auto stream = fw::TextOutputStream::Create(file);
    stream->WriteLine(QStringLiteral("// Pictavo's version"));
    stream->WriteLine(QString::fromLatin1(PreferencesVersion));
    settings::writeSettingsBlock(*stream, record, settings::PreferencesSeparator);
    stream->Close();
}

PreferencesRead loadPreferences(SettingsRecord& record, const fw::FolderItemPtr& file)
{
    // A null item and a file that does not exist both take the defaults.
    if (!file || !file->Exists())
        return applyDefaults(record);

    // Read the lines first and change the record only when the file could be read.
    QStringList lines;
    try {
        auto stream = fw::TextInputStream::Open(file, PreferencesSizeLimit);
        while (lines.size() < LinesRead && !stream->EndOfFile())
            lines << stream->ReadLine();
        stream->Close();
    } catch (const fw::Error&) {
        return applyDefaults(record);
    }

    PreferencesRead result;
    result.fileRead = true;
    result.vrs = lines.value(1);
    // A second line of "1.8" matches the version and is no first launch; "1.7" or an empty second
    // line counts as one.
    result.firstLaunch = fw::toNumber(result.vrs) != PreferencesVersionNumber;
    // Index 2 skips the comment and version lines; lines missing from a short file read as empty
    // text.
    settings::readSettingsBlock(lines, 2, record, settings::PreferencesSeparator);
    return result;
}
