#include "enginehost/ClientStorage.h"

#include "enginehost/ClientFolderName.h"
#include "foundation/Ascii.h"
#include "foundation/FileOperations.h"

#include <memory>

namespace {

using Slot = std::unique_ptr<FileLocation>;

// Owns every slot; its destruction at exit frees what is left.
struct StorageSlots {
    Slot clientFolder;
    Slot storageRoot;
    Slot libraryFolder;
    Slot inspectorsFolder;
    Slot stageFolder;
    Slot dataFolder;
    Slot globalDataFolder;

    void Clear() {
        for (Slot* slot : {&clientFolder, &storageRoot, &libraryFolder, &inspectorsFolder, &stageFolder, &dataFolder,
                           &globalDataFolder})
            slot->reset();
    }
};

StorageSlots& Slots() {
    static StorageSlots slots;
    return slots;
}

void Replace(Slot& slot, const FileLocation& location) {
    slot.reset();
    slot = std::make_unique<FileLocation>(location);
}

// Builds a folder that must exist: the slot is filled only after the creation
// succeeded.
const FileLocation& CreatedFolder(Slot& slot, const FileLocation& parent, const char* name) {
    if (!slot) {
        FileLocation folder = parent.Child(name);
        folder.RequireNonEmpty();
        CreateFolder(folder);
        slot = std::make_unique<FileLocation>(folder);
    }
    return *slot;
}

bool StartsWithNoCase(const FileName& name, const char* prefix) {
    return name.StartsWith(prefix, true);
}

} // namespace

void SetClientFolder(const FileLocation& location) {
    Replace(Slots().clientFolder, location);
}
void SetStorageFolder(const FileLocation& location) {
    Replace(Slots().storageRoot, location);
}
void SetLibraryFolder(const FileLocation& location) {
    Replace(Slots().libraryFolder, location);
}

const FileLocation* GetClientFolder() {
    return Slots().clientFolder.get();
}

const FileLocation& GetStorageFolder() {
    if (!Slots().storageRoot)
        throw UnsetStorageLocation();
    return *Slots().storageRoot;
}

const FileLocation& GetLibraryFolder() {
    if (!Slots().libraryFolder)
        throw UnsetLibLocation();
    return *Slots().libraryFolder;
}

const FileLocation& GetInspectorsFolder() {
    Slot& slot = Slots().inspectorsFolder;
    if (!slot)
        slot = std::make_unique<FileLocation>(GetLibraryFolder().Child(ClientFolderName::inspectors));
    return *slot;
}

const FileLocation& GetDataFolder() {
    StorageSlots& slots = Slots();
    if (slots.dataFolder)
        return *slots.dataFolder;
    return CreatedFolder(slots.dataFolder, GetStorageFolder(), ClientFolderName::data);
}

const FileLocation& GetGlobalDataFolder() {
    StorageSlots& slots = Slots();
    if (slots.globalDataFolder)
        return *slots.globalDataFolder;
    return CreatedFolder(slots.globalDataFolder, GetDataFolder(), ClientFolderName::globalData);
}

const FileLocation& GetStageFolder() {
    Slot& slot = Slots().stageFolder;
    if (!slot)
        slot = std::make_unique<FileLocation>(GetDataFolder().Child(ClientFolderName::stage));
    return *slot;
}

FileLocation SiteFolder(const char* siteName) {
    return GetDataFolder().Child(siteName);
}

FileLocation SiteLocalFolder(const FileLocation& location) {
    return location.Child(ClientFolderName::local);
}

FileLocation SiteDataFileLocation(const char* siteName) {
    return SiteLocalFolder(SiteFolder(siteName)).Child(ClientFolderName::siteData);
}

FileLocation DownloadFolder(const FileLocation& location) {
    return location.Child(ClientFolderName::download);
}

namespace {

// Whether a folder between the data folder and the location (both excluded)
// is a link or junction: below it the path leads out of the data folder.
bool PassesThroughLink(const FileLocation& dataFolder, const FileLocation& location) {
    FileLocation top = FullFileLocation(dataFolder);
    FileLocation step = FullFileLocation(location);
    while (!Ascii::EqualNoCase(step.ToConstData(), top.ToConstData()) && !step.IsRoot()) {
        step = step.Parent();
        if (Ascii::EqualNoCase(step.ToConstData(), top.ToConstData()))
            break;
        uint32_t attributes = FileAttributes::Read(step);
        if (FileAttributes::Exist(attributes) && FileAttributes::IsReparsePoint(attributes))
            return true;
    }
    return false;
}

} // namespace

void RemoveDataSubfolder(const FileLocation& location) {
    location.RequireNonEmpty();
    const FileLocation& dataFolder = GetDataFolder();
    if (IsLocationInside(dataFolder, location) && !PassesThroughLink(dataFolder, location))
        RemoveFolderTreeIfExists(location);
}

bool IsSkippedSiteFolderName(const FileLocation& location) {
    FileName name = location.Name();
    if (StartsWithNoCase(name, ClientFolderName::keptPrefix))
        return false;
    return StartsWithNoCase(name, ClientFolderName::reservedPrefix);
}

void ClearStorageLocations() {
    Slots().Clear();
}
