#pragma once
// TempLocation, a temporary file that is removed when its last copy ends.
#include "foundation/FileLocation.h"
#include "foundation/ReferenceCounterPL.h"

// A new empty file in the platform's temporary folder (made with its parents
// when missing), named with the prefix "korvane". Copies share the file; the
// last copy to end removes it, swallowing every error of the removal.
class TempLocation {
public:
    // Throws what TempFolder, CreateFolderWithParents and NewTempFileIn throw.
    TempLocation();
    TempLocation(const TempLocation&) = default;
    TempLocation& operator=(const TempLocation&) = delete;
    ~TempLocation();

    const FileLocation& Path() const { return path; }

private:
    ReferenceCounterPL counter;
    FileLocation path;
};
