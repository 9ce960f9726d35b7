#pragma once

#include "framework/folderitem.h"
#include "settings/settingsrecord.h"

#include <QString>

// The preferences file: "Pictavo.prefs" in the user's configuration folder, 42 lines: the
// comment "// Pictavo's version", the version "1.8", then the settings block with ";" between fields.
//
// Free functions: the application object's methods of the same names (App.savePreferences,
// App.loadPreferences) call them as ::savePreferences and ::loadPreferences.

inline constexpr const char* PreferencesFileName = "Pictavo.prefs";
inline constexpr const char* PreferencesVersion = "1.8";
inline constexpr double PreferencesVersionNumber = 1.8;
// The largest preferences file that is read: a real one holds about 1 KB.
inline constexpr qint64 PreferencesSizeLimit = 1024 * 1024;

// The preferences file: SpecialFolder::Preferences()->Child("Pictavo.prefs").
fw::FolderItemPtr preferencesFile();

// Writes the 42 lines from the record (changes no setting). The file is written to a temporary file and
// renamed over the old one; the folder is made when it is missing. Throws fw::IOError (or
// fw::NilObjectError for a none item) when it cannot, and then the old file is left as it was. At quit the
// dispatch guard reports it and quitting goes on.
void savePreferences(const SettingsRecord& record, const fw::FolderItemPtr& file);

struct PreferencesRead {
    bool fileRead = false;   // false: no file (or an unreadable one), the defaults were applied
    QString vrs;             // line 2 as read; empty when no file was read
    bool firstLaunch = true; // no file, or the number that vrs holds is not 1.8
};

// Fills the record from the file, or, when there is none, applies defaultStyle then defaultPrefs and answers
// a first launch. Otherwise the first 40 lines are read by position: a file shorter than that reads its
// missing lines as empty text (empty settings, black twins, zero window values, as the Part says), comment
// lines are never compared, and anything after line 40 is ignored. A file that exists but cannot be read
// (a folder of that name, no permission, a read error) is treated like a missing one, and so is anything
// but a regular file (a named pipe, a device) and a file larger than PreferencesSizeLimit: reading it would
// block or never end. Never throws for the content of the file.
PreferencesRead loadPreferences(SettingsRecord& record, const fw::FolderItemPtr& file);
