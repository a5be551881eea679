#pragma once
// The process-wide folder locations of the client: the client folder, the
// storage root, the library folder and the folders derived from them.
//
// Set on the main thread at start-up, before any evaluation; read from any
// thread afterwards without a lock.
// UnsetStorageLocation and UnsetLibLocation are errors of the engine boundary.
#include "engine/abi/InspectorContext.h"
#include "foundation/FileLocation.h"

// Each setter replaces its slot with a copy of the location.
void SetClientFolder(const FileLocation& location);
void SetStorageFolder(const FileLocation& location);
void SetLibraryFolder(const FileLocation& location);

// The client folder, or null when none is set.
const FileLocation* GetClientFolder();
// UnsetStorageLocation when no storage root is set.
const FileLocation& GetStorageFolder();
// UnsetLibLocation when no library folder is set.
const FileLocation& GetLibraryFolder();

// The cached folders below are built on first use and kept for the life of
// the process: a later change of the storage root or library folder does not
// change them. A folder that must exist is cached only once it has been
// created, so a failed creation is tried again by the next call.

// The library folder joined with "Inspectors"; UnsetLibLocation when unset.
const FileLocation& GetInspectorsFolder();
// The storage root joined with "__KVEData", created (one level) when missing.
// UnsetStorageLocation when the root is unset, EmptyFileLocationError when the
// result is empty, the FileIOError of the creation otherwise.
const FileLocation& GetDataFolder();
// The data folder joined with "__Global", created when missing.
const FileLocation& GetGlobalDataFolder();
// The data folder joined with "__Stage"; not created.
const FileLocation& GetStageFolder();

FileLocation SiteFolder(const char* siteName);
FileLocation SiteLocalFolder(const FileLocation& location);
// Data folder, the site name, "__Local", "SiteData".
FileLocation SiteDataFileLocation(const char* siteName);
FileLocation DownloadFolder(const FileLocation& location);

// Removes the location with everything in it when it is the data folder or
// lies inside it (folder chains compared without case); other locations are
// left alone. EmptyFileLocationError for an empty location.
void RemoveDataSubfolder(const FileLocation& location);

// True when the last name begins with "__" but not with "__ok" (both without
// case): such folders of the data folder are not sites.
bool IsSkippedSiteFolderName(const FileLocation& location);

// Frees every location and clears every slot; runs at exit, and lets tests
// start from nothing.
void ClearStorageLocations();
