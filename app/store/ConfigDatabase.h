// The per-model settings database: one SQLite file per keyboard model below the data folder
// ("db/<stem>_datav1.db"), created with its schema and default values on first use, plus one
// backup copy ("db/data_bak.db") made the first time any model's file is opened.
//
// Each owner (main window, macro editor, macro chooser) holds its own ConfigDatabase with its
// own connection to the same file; SQLite's file locking arbitrates between them (a writer
// waits up to 3 s for another's lock). Every query runs under this object's mutex and judges
// a step result of 0, 100 or 101 as success. Nothing is shown to the user from here.
//
// Every operation returns a StoreResult or StoreValue: success, or why the change was not
// stored (no database, read-only, disk full, damaged file, busy), in words a caller can show.
// On failure the plain value is the one callers have always seen (false, -1 or 0; loads
// return 0 records). Changes that touch several rows, and the batch imports, run as one
// transaction: all of their rows are stored or none.
//
// Opening runs SQLite's quick_check: a file with damaged pages is not used (it would read
// as empty and lose every write); it is left untouched and the result names the backup copy.
// New files, their journals and the backup are created 0600.
//
// Configuration values and key assignments are kept per profile 1..5; user lights, key colours
// and music layers are always stored with profile 1, so every profile shares them.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/device/DeviceModel.h"
#include "app/device/Records.h"
#include "app/store/SQLiteDB.h"
#include "app/store/StoreResult.h"

namespace vekora {

class ConfigDatabase {
public:
    ConfigDatabase() = default;
    ~ConfigDatabase() = default;

    ConfigDatabase(const ConfigDatabase&) = delete;
    ConfigDatabase& operator=(const ConfigDatabase&) = delete;

    // ----- Opening and closing -----

    // Opens (creating it with schema and defaults when absent) the file of the model whose
    // database stem is `stem` below `dataFolder`. An empty stem (a model without a database)
    // opens nothing and fails with NoDatabase. A file that exists but is damaged or not a
    // database is left untouched: the result is Damaged (naming the backup copy) and one
    // diagnostic line is reported (ReportDiagnostic: the view, or stderr without one).
    StoreResult OpenForModel(const std::filesystem::path& dataFolder, std::string_view stem);
    // The same for a model's own file in the user's data folder, whose "db" folder is created
    // when missing; the data folder and its "db" folder are tightened to 0700.
    StoreResult OpenForModel(DeviceModel model);
    // Opens the file and runs the schema and the default rows of profiles 1..5. Success when
    // every schema statement succeeded and was committed. A connection already held succeeds
    // at once.
    StoreResult CreateDatabase();
    // Adds the music table and its index to a file made before they existed (reopening the
    // current file). 2 (statements run) on success; 0 without a current file or on failure.
    StoreValue<int> EnsureMusicLayerTable();
    // Closes the connection; `opened` becomes false.
    void Close();

    bool opened() const { return opened_; }
    // The UTF-8 path of the current database file ("" before the first open).
    const std::string& path() const { return path_; }
    // The result of the last open: why queries fail when nothing is open.
    StoreResult openResult() const;
    // True when the open file can only be read (SQLite opens a write-protected file for
    // reading); every change then fails with ReadOnly.
    bool readOnly() const;

    // The file of a model, and the one backup shared by every model.
    static std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder,
                                              std::string_view stem);
    static std::filesystem::path BackupFile(const std::filesystem::path& dataFolder);

    // ----- Configuration values (per profile) -----

    // Changes an existing value; a key without a row stays absent (and that is a success).
    StoreResult SetConfig(int profile, std::string_view key, std::string_view value);
    // Reads a value: success and `value` on a row; NotFound with an empty value when there is
    // no row; another failure with "0" when the query could not run at all (a row "0" is
    // then attempted).
    StoreResult GetConfig(int profile, std::string_view key, std::string& value);
    // Numeric forms: written with "%d", read leniently (missing, malformed or unreadable → 0).
    StoreResult SetConfigInt(int profile, std::string_view key, int value);
    int GetConfigInt(int profile, std::string_view key);

    // ----- User lights and key colours (shared by all profiles) -----

    // New light_id (speed and brightness 10), or -1.
    StoreValue<int> AddUserLight(std::wstring_view name);
    StoreResult RenameUserLight(int light_id, std::wstring_view name);
    // The layout's key colours stay.
    StoreResult DeleteUserLight(int light_id);
    StoreValue<int> LoadUserLights(std::vector<UserLight>& list);
    // Replaces each key's colour of its layout, all in one transaction: 1 when every row was
    // stored, 0 (nothing changed) otherwise.
    StoreValue<int> SaveKeyColours(const std::vector<KeyColour>& rows);
    // Creates a user light named `name` with `colours` (their light is set to the new id,
    // their profile to 1) as one change: the new light_id, or -1 with nothing stored.
    StoreValue<int> AddUserLightWithColours(std::wstring_view name,
                                            const std::vector<KeyColour>& colours);
    // The colours of one layout; keys whose colour is 0 are left out.
    StoreValue<int> LoadKeyColours(int light, std::vector<KeyColour>& list);

    // ----- Key assignments (per profile) -----

    // Replaces the key's row in its profile; an assignment whose macro_value and macro_value2
    // are both 0 is stored as no row (the key's default function). New key_id, or 0 (also when
    // only the old row was removed; ok() tells the two apart). A key_code of 0 touches
    // nothing. A failed insert keeps the old row.
    StoreValue<int> SaveKeyAssignment(const KeyAssignment& assignment);
    // Stores many assignments as SaveKeyAssignment would one after the other, as one change:
    // all of them or, on any failure, none. Items with key_code 0 are skipped. The number of
    // items applied, or 0 with nothing stored.
    StoreValue<int> SaveKeyAssignments(const std::vector<KeyAssignment>& assignments);
    StoreValue<int> LoadKeyAssignments(int profile, std::vector<KeyAssignment>& list);
    // Removes the profile's key assignments and clears the colours stored with it.
    StoreResult ClearProfile(int profile);
    // Empties key assignments, macros, macro events and user lights, and restarts their ids.
    // Configuration values, key colours and music layers keep their rows.
    StoreResult ClearAll();
    // ClearAll and ClearProfile of profiles 1..`profiles` as one change: a reset of every
    // profile is stored whole or not at all.
    StoreResult ClearAllProfiles(int profiles);

    // ----- Macros -----

    // New macro_id, or -1.
    StoreValue<int> InsertMacro(const MacroDefinition& definition);
    StoreResult RenameMacro(int macro_id, std::wstring_view name);
    // Play options of definition.macro_id.
    StoreResult UpdateMacroOptions(const MacroDefinition& definition);
    // Stores a macro with its events as one change: a new one (macro_id below 1) is inserted,
    // an existing one gets these options, name and events in place of its own. The events
    // are stored with their own record_index, under the macro's id. The macro's id, or -1
    // with nothing changed.
    StoreValue<int> SaveMacro(const MacroDefinition& definition,
                              const std::vector<MacroEvent>& events);
    // Removes the macro and then its events. Key assignments referring to it stay.
    StoreResult DeleteMacro(int macro_id);
    // NotFound when there is no such macro.
    StoreResult GetMacro(int macro_id, MacroDefinition& definition);
    StoreValue<int> LoadMacros(std::vector<MacroDefinition>& list);
    // New record_id, or -1.
    StoreValue<int> AddMacroEvent(const MacroEvent& event);
    // Ordered by record_index.
    StoreValue<int> LoadMacroEvents(int macro_id, std::vector<MacroEvent>& list);
    StoreResult DeleteMacroEvents(int macro_id);
    // Events of all macros together; 0 on failure.
    StoreValue<int> CountMacroEvents();

    // ----- Music visualizer presets (shared by all profiles) -----

    // New layer_id with the default options, or -1.
    StoreValue<int> AddMusicLayer(std::wstring_view name);
    StoreResult DeleteMusicLayer(int layer_id);
    StoreResult RenameMusicLayer(int layer_id, std::wstring_view name);
    // Only layer_id, profile and name are filled.
    StoreValue<int> LoadMusicLayers(std::vector<MusicLayer>& list);
    // NotFound when there is no such layer.
    StoreResult GetMusicLayer(int layer_id, MusicLayer& layer);
    StoreResult UpdateMusicLayer(int layer_id, const MusicLayer& layer);
    // Marks `layer_id` as the one selected preset (none when the id does not exist).
    StoreResult SelectMusicLayer(int layer_id);
    // The selected layer_id, or 0.
    StoreValue<int> GetSelectedMusicLayer();

private:
    // Opens an existing file and checks that it is a usable database; see OpenForModel.
    StoreResult OpenExisting(const std::filesystem::path& dataFolder);
    StoreResult CreateDatabaseLocked();
    // Schema and default rows in one transaction; success when every schema statement
    // succeeded and the transaction was committed.
    StoreResult FillNewFile();
    void CopyToBackupOnce(const std::filesystem::path& dataFolder);
    int InsertDefaultConfig(int profile);
    // The store's words for a failing SQLite result code of a query on the current file.
    // The caller holds the mutex.
    StoreResult Failure(int rc) const;
    // Success for 0, else Failure(rc).
    StoreResult Judge(int rc) const;
    // The batch behind SaveKeyAssignments, inside the caller's transaction.
    int ApplyKeyAssignments(const std::vector<KeyAssignment>& assignments, int& applied);
    // The rows of SaveKeyColours, inside the caller's transaction.
    int ApplyKeyColours(const std::vector<KeyColour>& rows);

    SQLiteDB db_;
    mutable std::mutex mutex_;
    std::string path_;
    bool opened_ = false;
    StoreResult openResult_ =
        StoreResult::Failure(StoreError::NoDatabase, "no settings database is open");
};

}  // namespace vekora
