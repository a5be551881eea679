// The engine's own inspectors: constants, types and properties, strings,
// integers, times, files and folders.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/EngineApi.h"
#include "foundation/DateTime.h"
#include "foundation/FixedText.h"
#include "foundation/Time.h"
#include "foundation/Windows.h"

#include <cstdlib>

namespace {
typedef const InspectorTypeRecord* TypeRecord;

void Add(TypeRegistry& registry, const char* singular, const char* plural, TypeRecord index, TypeRecord object,
         TypeRecord result, uint32_t bits, PropertyEvaluator evaluate) {
    registry.AddProperty(PropertyDefinition{singular, plural, index, object, result, bits, std::move(evaluate)});
}

void AddCast(TypeRegistry& registry, TypeRecord source, const char* target, TypeRecord result,
             std::function<EngineValue(EvaluationState&, const EngineValue&)> convert) {
    registry.AddCast(CastDefinition{source, target, result, std::move(convert)});
}

bool IsFolderPath(const std::string& path, bool& exists) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    return exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + name;
    return folder + "\\" + name;
}

// The entries of a folder: files (folders false) or sub-folders.
void ListFolder(EvaluationState& state, const std::string& folder, bool folders, TypeRecord type, EngineValues& out) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Join(folder, "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return;
    try {
        do {
            state.Poll();
            std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder == folders)
                out.push_back(MakeTyped(type, Join(folder, name)));
        } while (FindNextFileA(search, &data));
    } catch (...) {
        FindClose(search);
        throw;
    }
    FindClose(search);
}

std::string LastComponent(const std::string& path) {
    size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}
} // namespace

void RegisterEngineInspectors(TypeRegistry& registry) {
    TypeRecord world = registry.World(), boolean = registry.Boolean(), integer = registry.Integer(),
               string = registry.String(), time = registry.TimeType(), type = registry.Type(),
               property = registry.Property();
    TypeRecord file = registry.AddType("file", nullptr);
    TypeRecord folder = registry.AddType("folder", file);

    Add(registry, "true", "", world, world, boolean, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeBoolean(true));
        });
    Add(registry, "false", "", world, world, boolean, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeBoolean(false));
        });
    Add(registry, "", "nothing", world, world, registry.Undefined(), 0,
        [](EvaluationState&, const EngineValue*, const EngineValue&, EngineValues&) {});
    Add(registry, "now", "", world, world, time, EngineFingerprintBits::Clock,
        [](EvaluationState&, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeTime(CurrentTime().microseconds));
        });

    // Types and properties.
    Add(registry, "type", "types", string, world, type, 0,
        [type](EvaluationState&, const EngineValue* index, const EngineValue&, EngineValues& out) {
            TypeRecord found = TypeRegistry::Instance().Find(ConstData(index->text.data(), index->text.size()));
            if (found)
                out.push_back(MakeTyped(type, index->text));
        });
    Add(registry, "parent", "parents", world, type, type, 0,
        [type](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            TypeRecord found = TypeRegistry::Instance().Find(ConstData(object.text.data(), object.text.size()));
            if (found && found->parent)
                out.push_back(MakeTyped(type, TypeRegistry::Name(found->parent).begin));
        });
    Add(registry, "name", "names", world, type, string, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(object.text));
        });
    Add(registry, "property", "properties", world, world, property, 0,
        [property](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            for (const PropertyDefinition& definition : TypeRegistry::Instance().Properties()) {
                state.Poll();
                EngineValue value = MakeTyped(property, definition.singularName.empty() ? definition.pluralName
                                                                                        : definition.singularName);
                value.property = &definition;
                out.push_back(value);
            }
        });
    Add(registry, "singular name", "singular names", world, property, string, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(object.property->singularName));
        });
    Add(registry, "plural name", "plural names", world, property, string, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(object.property->pluralName));
        });
    Add(registry, "index type", "index types", world, property, type, 0,
        [type](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeTyped(type, TypeRegistry::Name(object.property->indexType).begin));
        });
    Add(registry, "direct object type", "direct object types", world, property, type, 0,
        [type](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeTyped(type, TypeRegistry::Name(object.property->directObjectType).begin));
        });
    Add(registry, "result type", "result types", world, property, type, 0,
        [type](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeTyped(type, TypeRegistry::Name(object.property->resultType).begin));
        });

    // Strings.
    Add(registry, "length", "lengths", world, string, integer, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeInteger(static_cast<int64_t>(object.text.size())));
        });

    // Files and folders.
    Add(registry, "file", "files", string, world, file, EngineFingerprintBits::FileSystem,
        [file](EvaluationState&, const EngineValue* index, const EngineValue&, EngineValues& out) {
            bool exists = false;
            if (!IsFolderPath(index->text, exists) && exists)
                out.push_back(MakeTyped(file, index->text));
        });
    Add(registry, "folder", "folders", string, world, folder, EngineFingerprintBits::FileSystem,
        [folder](EvaluationState&, const EngineValue* index, const EngineValue&, EngineValues& out) {
            bool exists = false;
            if (IsFolderPath(index->text, exists))
                out.push_back(MakeTyped(folder, index->text));
        });
    Add(registry, "file", "files", string, folder, file, EngineFingerprintBits::FileSystem,
        [file](EvaluationState&, const EngineValue* index, const EngineValue& object, EngineValues& out) {
            std::string path = Join(object.text, index->text);
            bool exists = false;
            if (!IsFolderPath(path, exists) && exists)
                out.push_back(MakeTyped(file, path));
        });
    Add(registry, "folder", "folders", string, folder, folder, EngineFingerprintBits::FileSystem,
        [folder](EvaluationState&, const EngineValue* index, const EngineValue& object, EngineValues& out) {
            std::string path = Join(object.text, index->text);
            bool exists = false;
            if (IsFolderPath(path, exists))
                out.push_back(MakeTyped(folder, path));
        });
    Add(registry, "file", "files", world, folder, file, EngineFingerprintBits::FileSystem,
        [file](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            ListFolder(state, object.text, false, file, out);
        });
    Add(registry, "folder", "folders", world, folder, folder, EngineFingerprintBits::FileSystem,
        [folder](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            ListFolder(state, object.text, true, folder, out);
        });
    Add(registry, "name", "names", world, file, string, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(LastComponent(object.text)));
        });
    Add(registry, "pathname", "pathnames", world, file, string, 0,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(object.text));
        });
    Add(registry, "size", "sizes", world, file, integer, EngineFingerprintBits::FileSystem,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            WIN32_FILE_ATTRIBUTE_DATA data;
            if (!GetFileAttributesExA(object.text.c_str(), GetFileExInfoStandard, &data))
                return;
            uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            out.push_back(MakeInteger(static_cast<int64_t>(size)));
        });
    Add(registry, "parent folder", "parent folders", world, file, folder, 0,
        [folder](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            size_t separator = object.text.find_last_of("\\/");
            if (separator == std::string::npos || separator == 0)
                return;
            std::string parent = object.text.substr(0, separator);
            if (parent.size() == 2 && parent[1] == ':')
                parent += "\\";
            out.push_back(MakeTyped(folder, parent));
        });

    // Casts.
    auto identity = [](EvaluationState&, const EngineValue& value) { return value; };
    AddCast(registry, string, "string", string, identity);
    AddCast(registry, integer, "integer", integer, identity);
    AddCast(registry, boolean, "boolean", boolean, identity);
    AddCast(registry, integer, "string", string, [](EvaluationState&, const EngineValue& value) {
        return MakeString(ToStdString(SignedDecimalText64(value.number, 1).Range()));
    });
    AddCast(registry, boolean, "string", string,
            [](EvaluationState&, const EngineValue& value) { return MakeString(value.number ? "True" : "False"); });
    AddCast(registry, time, "string", string, [](EvaluationState&, const EngineValue& value) {
        return MakeString(ToStdString(FormatTime(Time(value.number), ZoneOffset(0)).Range()));
    });
    auto text = [](EvaluationState&, const EngineValue& value) { return MakeString(value.text); };
    AddCast(registry, type, "string", string, text);
    AddCast(registry, registry.Undefined(), "string", string, text);
    AddCast(registry, property, "string", string, text);
    AddCast(registry, file, "string", string, text);
    AddCast(registry, string, "integer", integer, [](EvaluationState&, const EngineValue& value) {
        const std::string& digits = value.text;
        size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
        if (digits.size() == start || digits.size() - start > 18)
            throw ValueNotConverted();
        for (size_t i = start; i < digits.size(); ++i)
            if (digits[i] < '0' || digits[i] > '9')
                throw ValueNotConverted();
        return MakeInteger(std::strtoll(digits.c_str(), nullptr, 10));
    });
    AddCast(registry, string, "lowercase", string, [](EvaluationState&, const EngineValue& value) {
        std::string lowered = value.text;
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return MakeString(lowered);
    });
    AddCast(registry, string, "uppercase", string, [](EvaluationState&, const EngineValue& value) {
        std::string raised = value.text;
        for (char& c : raised)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return MakeString(raised);
    });
}
