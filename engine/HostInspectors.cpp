// Inspectors that answer through the host's call-backs: one or more for every
// entry of the context's tables and every operation of its polymorphic facets.
// A missing facet or a null entry gives NoInspectorContext.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/EngineApi.h"
#include "foundation/FixedText.h"

#include <cstdlib>
#include <cstring>

namespace {
typedef const InspectorTypeRecord* TypeRecord;
const uint32_t host = EngineFingerprintBits::Host;

template <class Entry> Entry Require(Entry entry) {
    if (!entry) throw NoInspectorContext();
    return entry;
}

template <class Facet> Facet& FacetOf(EvaluationState& state) { return state.Require<Facet>(); }

void Add(TypeRegistry& registry, const char* singular, const char* plural, TypeRecord index, TypeRecord object,
         TypeRecord result, PropertyEvaluator evaluate) {
    registry.AddProperty(PropertyDefinition{singular, plural, index, object, result, host, std::move(evaluate)});
}

EngineValue Pointer(TypeRecord type, const void* pointer, std::string text) {
    EngineValue value = MakeTyped(type, std::move(text));
    value.number = static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer));
    return value;
}

template <class T> T* PointerOf(const EngineValue& value) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(value.number));
}

void PushFolder(TypeRecord folder, const FileLocation* location, EngineValues& out) {
    if (location) out.push_back(MakeTyped(folder, location->ToStdString()));
}

// The storage entries hand their answers to a function of ours; the text
// lands here (one evaluation runs on one thread).
thread_local std::string handedText;

uint32_t TakeFolder(const FileLocation* folder, uint32_t) {
    handedText = folder ? folder->ToStdString() : std::string();
    return 1;
}
uint32_t TakeName(uint32_t, const char* name) {
    handedText = name ? name : "";
    return 1;
}
uint64_t TakeFolderAndName(const FileLocation* folder, const char* name) {
    handedText = (folder ? folder->ToStdString() : std::string()) + "\\" + (name ? name : "");
    return 1;
}

std::string PathText(const char* buffer) { return std::string(buffer, strnlen(buffer, 260)); }

// The usage-summary buffer, allocated by us through the host.
void* Allocate(uint32_t bytes) { return std::malloc(bytes ? bytes : 1); }

struct UsageSummary {
    std::string records; // version-4 records, 76 bytes each
    uint32_t running = 0;
};

struct SettingPlace {
    InspectorSettingStore* store;
    std::string subsection;
};

std::string Text(ConstData data) { return ToStdString(data); }
} // namespace

void RegisterHostInspectors(TypeRegistry& registry) {
    TypeRecord world = registry.World(), boolean = registry.Boolean(), integer = registry.Integer(),
               string = registry.String(), time = registry.TimeType();
    TypeRecord file = registry.Find("file"), folder = registry.Find("folder");
    TypeRecord site = registry.AddType("site", nullptr);
    TypeRecord store = registry.AddType("setting store", nullptr);
    TypeRecord subsection = registry.AddType("settings subsection", nullptr);
    TypeRecord setting = registry.AddType("setting", nullptr);
    TypeRecord usage = registry.AddType("application usage summary", nullptr);
    TypeRecord library = registry.AddType("inspector library", nullptr);
    auto text = [](EvaluationState&, const EngineValue& value) { return MakeString(value.text); };
    for (TypeRecord type : {site, store, subsection, setting, library}) registry.AddCast({type, "string", string, text});

    // Storage.
    struct FolderEntry {
        const char* name;
        const FileLocation* (*InspectorStorageContext::*entry)();
    };
    static const FolderEntry folders[] = {
        {"client folder", &InspectorStorageContext::GetClientFolder},
        {"global data folder", &InspectorStorageContext::GetGlobalDataFolder},
        {"library folder", &InspectorStorageContext::GetLibraryFolder},
        {"inspectors folder", &InspectorStorageContext::GetInspectorsFolder},
    };
    for (const FolderEntry& entry : folders) {
        auto member = entry.entry;
        Add(registry, entry.name, "", world, world, folder,
            [member, folder](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
                PushFolder(folder, Require(FacetOf<InspectorStorageContext>(state).*member)(), out);
            });
    }
    Add(registry, "data folder", "", world, world, folder,
        [folder](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            Require(FacetOf<InspectorStorageContext>(state).WithDataFolder)(TakeFolder, 0);
            out.push_back(MakeTyped(folder, handedText));
        });
    Add(registry, "local folder name", "", world, world, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            Require(FacetOf<InspectorStorageContext>(state).WithLocalFolderName)(TakeName, 0);
            out.push_back(MakeString(handedText));
        });
    Add(registry, "site vars folder", "site vars folders", world, site, folder,
        [folder](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            Require(FacetOf<InspectorStorageContext>(state).WithSiteVarsFolder)(TakeFolderAndName,
                                                                               PointerOf<const SiteRecord>(object));
            out.push_back(MakeTyped(folder, handedText));
        });
    Add(registry, "site profile file", "site profile files", world, site, file,
        [file](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            Require(FacetOf<InspectorStorageContext>(state).WithSiteProfileFile)(TakeFolderAndName,
                                                                                PointerOf<const SiteRecord>(object));
            out.push_back(MakeTyped(file, handedText));
        });

    // Sites.
    Add(registry, "site", "sites", world, world, site,
        [site](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            for (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(state).GetFirstSiteRecord)(); record;
                 record = record->next) {
                state.Poll();
                out.push_back(Pointer(site, record, record->siteName.CStr()));
            }
        });
    Add(registry, "site", "sites", string, world, site,
        [site](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            for (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(state).GetFirstSiteRecord)(); record;
                 record = record->next)
                if (index->text == record->siteName.CStr()) out.push_back(Pointer(site, record, index->text));
        });
    Add(registry, "secondary site", "secondary sites", world, world, site,
        [site](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            if (const SiteRecord* record = Require(FacetOf<InspectorSiteContext>(state).GetSecondarySiteRecord)())
                out.push_back(Pointer(site, record, record->siteName.CStr()));
        });
    Add(registry, "site list generation", "", world, world, integer,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeInteger(Require(FacetOf<InspectorSiteContext>(state).GetSiteListGeneration)()));
        });
    Add(registry, "custom site", "", string, world, string,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char buffer[1024];
            ConstData name(index->text.data(), index->text.size());
            Require(FacetOf<InspectorSiteContext>(state).LookupCustomSite)(&name, buffer, sizeof buffer);
            out.push_back(MakeString(std::string(buffer, strnlen(buffer, sizeof buffer))));
        });
    Add(registry, "name", "names", world, site, string,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(PointerOf<const SiteRecord>(object)->siteName.CStr()));
        });
    Add(registry, "url", "urls", world, site, string,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(Text(PointerOf<const SiteRecord>(object)->url.Range())));
        });
    Add(registry, "order", "orders", world, site, integer,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeInteger(PointerOf<const SiteRecord>(object)->order));
        });
    Add(registry, "folder", "folders", world, site, folder,
        [folder](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeTyped(folder, PointerOf<const SiteRecord>(object)->siteFolder.ToStdString()));
        });

    // Process table.
    Add(registry, "process entry path", "", integer, world, string,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char path[261] = {};
            bool first = false;
            if (Require(FacetOf<InspectorProcessTableContext>(state).GetProcessEntryPath)(
                    static_cast<uint32_t>(index->number), path, &first))
                out.push_back(MakeString(PathText(path)));
        });
    Add(registry, "first process entry", "", integer, world, boolean,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char path[261] = {};
            bool first = false;
            if (Require(FacetOf<InspectorProcessTableContext>(state).GetProcessEntryPath)(
                    static_cast<uint32_t>(index->number), path, &first))
                out.push_back(MakeBoolean(first));
        });
    Add(registry, "running process entry", "", integer, world, boolean,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            out.push_back(MakeBoolean(Require(FacetOf<InspectorProcessTableContext>(state).IsProcessEntryRunning)(
                static_cast<uint32_t>(index->number))));
        });
    Add(registry, "executable path", "", string, world, string,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char path[261] = {};
            if (Require(FacetOf<InspectorProcessTableContext>(state).FindExecutablePathByName)(
                    index->text.data(), static_cast<uint32_t>(index->text.size()), path))
                out.push_back(MakeString(PathText(path)));
        });
    Add(registry, "running executable path", "", string, world, string,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char path[261] = {};
            if (Require(FacetOf<InspectorProcessTableContext>(state).FindRunningExecutablePathByName)(
                    index->text.data(), static_cast<uint32_t>(index->text.size()), path))
                out.push_back(MakeString(PathText(path)));
        });
    Add(registry, "application usage", "", string, world, boolean,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            uint32_t iteration[4] = {};
            out.push_back(MakeBoolean(Require(FacetOf<InspectorProcessTableContext>(state).InspectApplicationUsage)(
                index->text.data(), static_cast<uint32_t>(index->text.size()), iteration)));
        });
    Add(registry, "application usage summary", "", string, world, usage,
        [usage](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            char* buffer = nullptr;
            uint32_t records = 0, running = 0;
            ConstData name(index->text.data(), index->text.size());
            bool found = Require(FacetOf<InspectorProcessTableContext>(state).InspectApplicationUsageSummary)(
                name, &buffer, &records, &running, Allocate);
            std::string bytes;
            if (found && buffer && records) bytes.assign(buffer + 4, static_cast<size_t>(records) * 76);
            std::free(buffer);
            if (!found) return;
            EngineValue value = MakeTyped(usage, bytes);
            value.number = running;
            out.push_back(value);
        });
    Add(registry, "record count", "", world, usage, integer,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeInteger(static_cast<int64_t>(object.text.size() / 76)));
        });
    Add(registry, "running count", "", world, usage, integer,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeInteger(object.number));
        });
    Add(registry, "start count", "start counts", world, usage, integer,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            for (size_t at = 0; at + 76 <= object.text.size(); at += 76) {
                uint32_t count;
                std::memcpy(&count, object.text.data() + at, 4);
                out.push_back(MakeInteger(count));
            }
        });
    Add(registry, "process table change count", "", world, world, integer,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeInteger(Require(FacetOf<InspectorProcessTableContext>(state).GetProcessTableChangeCount)()));
        });

    // Libraries.
    Add(registry, "inspector library", "", string, world, library,
        [library](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            void* module = Require(FacetOf<InspectorLibraryContext>(state).FindInspectorLibraryByName)(
                index->text.data(), static_cast<uint32_t>(index->text.size()));
            if (module) out.push_back(Pointer(library, module, index->text));
        });
    Add(registry, "inspector library", "", integer, world, library,
        [library](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            void* module = Require(FacetOf<InspectorLibraryContext>(state).GetInspectorLibraryByIndex)(
                static_cast<uint32_t>(index->number));
            if (module) out.push_back(Pointer(library, module, ToStdString(SignedDecimalText64(index->number, 1).Range())));
        });

    // Settings stores.
    Add(registry, "setting store", "", world, world, store,
        [store](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            if (InspectorSettingStore* found = FacetOf<InspectorSettingsContext>(state).GetSettingStore())
                out.push_back(Pointer(store, found, "client"));
        });
    Add(registry, "client setting store", "", world, world, store,
        [store](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            if (InspectorSettingStore* found = Require(FacetOf<InspectorSettingsContext>(state).GetClientSettingStore)())
                out.push_back(Pointer(store, found, "client"));
        });
    Add(registry, "site setting store", "", world, world, store,
        [store](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            if (InspectorSettingStore* found = Require(FacetOf<InspectorSettingsContext>(state).GetSiteSettingStore)())
                out.push_back(Pointer(store, found, "site"));
        });
    Add(registry, "subsection", "", string, store, subsection,
        [subsection](EvaluationState&, const EngineValue* index, const EngineValue& object, EngineValues& out) {
            EngineValue value = MakeTyped(subsection, index->text);
            value.number = object.number; // the store
            out.push_back(value);
        });
    auto pushSetting = [setting](const WindowsPlatform::WindowsSettingIterator& iterator, EngineValues& out) {
        EngineValue value = MakeTyped(setting, Text(iterator->Name()));
        value.first = std::make_shared<EngineValue>(MakeString(Text(iterator->Value())));
        value.rest = std::make_shared<EngineValue>(MakeTime(iterator->EffectiveDate().microseconds));
        out.push_back(value);
    };
    Add(registry, "setting", "", string, subsection, setting,
        [pushSetting](EvaluationState&, const EngineValue* index, const EngineValue& object, EngineValues& out) {
            InspectorSettingStore* found = PointerOf<InspectorSettingStore>(object);
            WindowsPlatform::WindowsSettingIterator iterator =
                found->FindSetting(ConstData(object.text.data(), object.text.size()),
                                   ConstData(index->text.data(), index->text.size()));
            if (!iterator.AtEnd() && !iterator->IsDeleted()) pushSetting(iterator, out);
        });
    Add(registry, "", "settings", world, subsection, setting,
        [pushSetting](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            InspectorSettingStore* found = PointerOf<InspectorSettingStore>(object);
            for (WindowsPlatform::WindowsSettingIterator iterator =
                     found->IterateSubsection(ConstData(object.text.data(), object.text.size()));
                 !iterator.AtEnd(); iterator->Next()) {
                state.Poll();
                if (!iterator->IsDeleted()) pushSetting(iterator, out);
            }
        });
    Add(registry, "name", "names", world, setting, string,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(MakeString(object.text));
        });
    Add(registry, "value", "values", world, setting, string,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            out.push_back(*object.first);
        });
    Add(registry, "effective date", "", world, setting, time,
        [](EvaluationState&, const EngineValue*, const EngineValue& object, EngineValues& out) {
            if (object.rest->number != INT64_MIN) out.push_back(*object.rest);
        });

    // Crypto and FIPS.
    Add(registry, "sha1", "", world, file, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            FixedText<40> digest;
            FacetOf<CryptoInspectorContext>(state).HashFile(digest, FileLocation(object.text.c_str()));
            out.push_back(MakeString(ToStdString(digest.Range())));
        });
    Add(registry, "certificate fingerprint", "", world, file, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            CertificateInfo info;
            FacetOf<CryptoInspectorContext>(state).ReadCertificateInfo(info, FileLocation(object.text.c_str()));
            out.push_back(MakeString(ToStdString(info.fingerprint.Range())));
        });
    Add(registry, "certificate validity start", "", world, file, time,
        [](EvaluationState& state, const EngineValue*, const EngineValue& object, EngineValues& out) {
            CertificateInfo info;
            FacetOf<CryptoInspectorContext>(state).ReadCertificateInfo(info, FileLocation(object.text.c_str()));
            out.push_back(MakeTime(info.validityStart.microseconds));
        });
    Add(registry, "fips mode", "", world, world, boolean,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            FipsStatus status;
            out.push_back(MakeBoolean(FacetOf<InspectorFipsContext>(state).GetFipsStatus(status).active));
        });
    Add(registry, "fips mode requested", "", world, world, boolean,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            FipsStatus status;
            out.push_back(MakeBoolean(FacetOf<InspectorFipsContext>(state).GetFipsStatus(status).requested));
        });
    Add(registry, "fips mode request text", "", world, world, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            FipsStatus status;
            const char* text = FacetOf<InspectorFipsContext>(state).GetFipsStatus(status).text;
            out.push_back(MakeString(text ? text : ""));
        });

    // RSoP.
    Add(registry, "rsop computer namespace", "", world, world, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            Stringy name;
            FacetOf<RSoPWMIInspectorContext>(state).ComputerNamespace(name);
            out.push_back(MakeString(name.CStr()));
        });
    Add(registry, "rsop user namespace", "", world, world, string,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            Stringy name;
            FacetOf<RSoPWMIInspectorContext>(state).UserNamespace(name, nullptr);
            out.push_back(MakeString(name.CStr()));
        });

    // The running action.
    Add(registry, "parameter", "", string, world, string,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            InspectorActionInfo info;
            std::memset(&info, 0, sizeof info);
            if (!Require(FacetOf<InspectorActionContext>(state).GetActionInfo)(&info) || !info.lookupParameter) return;
            OwnedData value;
            if (info.lookupParameter(ConstData(index->text.data(), index->text.size()), &value))
                out.push_back(MakeString(Text(value.Range())));
        });
    Add(registry, "action line", "", world, world, integer,
        [](EvaluationState& state, const EngineValue*, const EngineValue&, EngineValues& out) {
            InspectorActionInfo info;
            std::memset(&info, 0, sizeof info);
            if (Require(FacetOf<InspectorActionContext>(state).GetActionInfo)(&info))
                out.push_back(MakeInteger(info.currentLine));
        });
}
