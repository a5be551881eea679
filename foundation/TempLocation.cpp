#include "foundation/TempLocation.h"

#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"

TempLocation::TempLocation() {
    FileLocation folder = TempFolder();
    CreateFolderWithParents(folder);
    path = NewTempFileIn(folder, temporaryFilePrefix);
}

TempLocation::~TempLocation() {
    if (!counter.Release())
        return;
    try {
        RemoveLocation(path);
    } catch (...) {
    }
}
