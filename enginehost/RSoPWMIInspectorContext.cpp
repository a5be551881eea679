#include "enginehost/RSoPWMIInspectorContext.h"

#include "foundation/KVESubsectionSettings.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/RuntimeBinding.h"
#include "foundation/SubsectionStore.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <wbemcli.h>

#include <atomic>
#include <exception>
#include <vector>

namespace {

constexpr const char* namespacesKeyPath = "Software\\Korvane\\Ostrival\\RSoP WMI Namespaces";
constexpr const char* refreshSetting = "_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds";
constexpr unsigned defaultRefreshSeconds = 3600;

void Check(HRESULT hr) {
    CheckHRESULT(hr, WmiUtilsModule());
}

// Releases a COM interface when it goes.
template <typename Interface> class ComHolder {
public:
    ComHolder() = default;
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;
    ~ComHolder() {
        if (pointer)
            pointer->Release();
    }
    Interface** Out() { return &pointer; }
    Interface* operator->() const { return pointer; }
    Interface* Get() const { return pointer; }

private:
    Interface* pointer = nullptr;
};

class BString {
public:
    explicit BString(const char* text) {
        std::wstring wide(text, text + strlen(text));
        value = SysAllocString(wide.c_str());
        if (!value)
            throw std::bad_alloc();
    }
    BString(const BString&) = delete;
    BString& operator=(const BString&) = delete;
    ~BString() { SysFreeString(value); }
    BSTR Get() const { return value; }

private:
    BSTR value;
};

class Variant {
public:
    Variant() { VariantInit(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value); }
    VARIANT* Get() { return &value; }

private:
    VARIANT value;
};

// The provider's class object and the method's input instance.
struct ProviderCall {
    ComHolder<IWbemLocator> locator;
    ComHolder<IWbemServices> services;
    ComHolder<IWbemClassObject> providerClass;
    ComHolder<IWbemClassObject> signature;
    ComHolder<IWbemClassObject> input;

    explicit ProviderCall(const wchar_t* method) {
        Check(CoCreateInstance(CLSID_WbemLocator, nullptr, 23, IID_IWbemLocator,
                               reinterpret_cast<void**>(locator.Out())));
        BString root("\\\\.\\root\\rsop");
        Check(locator->ConnectServer(root.Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.Out()));
        Check(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE));
        BString className("RsopLoggingModeProvider");
        Check(services->GetObject(className.Get(), 0, nullptr, providerClass.Out(), nullptr));
        Check(providerClass->GetMethod(method, 0, signature.Out(), nullptr));
        Check(signature->SpawnInstance(0, input.Out()));
    }

    void PutInteger(const wchar_t* name, uint32_t number) {
        Variant value;
        value.Get()->vt = VT_I4;
        value.Get()->lVal = static_cast<LONG>(number);
        Check(input->Put(name, 0, value.Get(), 0));
    }

    void PutText(const wchar_t* name, const char* text) {
        Variant value;
        value.Get()->vt = VT_BSTR;
        std::wstring wide(text, text + strlen(text));
        value.Get()->bstrVal = SysAllocString(wide.c_str());
        if (!value.Get()->bstrVal)
            throw std::bad_alloc();
        Check(input->Put(name, 0, value.Get(), 0));
    }

    // Runs the method; the provider's own "hResult" is checked too.
    void Execute(const wchar_t* method, ComHolder<IWbemClassObject>& output) {
        BString className("RsopLoggingModeProvider");
        std::wstring methodName = method;
        BSTR methodText = SysAllocString(methodName.c_str());
        if (!methodText)
            throw std::bad_alloc();
        HRESULT hr = services->ExecMethod(className.Get(), methodText, 0, nullptr, input.Get(), output.Out(), nullptr);
        SysFreeString(methodText);
        Check(hr);
        Variant result;
        Check(output->Get(L"hResult", 0, result.Get(), nullptr, nullptr));
        Check(result.Get()->vt == VT_I4 ? result.Get()->lVal : E_UNEXPECTED);
    }
};

std::string NarrowText(BSTR text) {
    if (!text)
        return std::string();
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        ThrowLastError();
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(length - 1));
    return narrow;
}

} // namespace

std::string WmiRsopProvider::CreateSession(uint32_t flags, const char* userSid) {
    ProviderCall call(L"RsopCreateSession");
    call.PutInteger(L"flags", flags);
    if (userSid)
        call.PutText(L"userSid", userSid);
    ComHolder<IWbemClassObject> output;
    call.Execute(L"RsopCreateSession", output);
    Variant nameSpace;
    Check(output->Get(L"nameSpace", 0, nameSpace.Get(), nullptr, nullptr));
    if (nameSpace.Get()->vt != VT_BSTR)
        Check(E_UNEXPECTED);
    return NarrowText(nameSpace.Get()->bstrVal);
}

void WmiRsopProvider::DeleteSession(const std::string& nameSpace) {
    ProviderCall call(L"RsopDeleteSession");
    call.PutText(L"nameSpace", nameSpace.c_str());
    ComHolder<IWbemClassObject> output;
    call.Execute(L"RsopDeleteSession", output);
}

RsopSession::RsopSession(RsopProvider& provider, uint32_t flags, const char* userSid)
    : nameSpace(provider.CreateSession(flags, userSid)) {
    age.Start();
}

void RsopSession::Delete(RsopProvider& provider) {
    if (nameSpace.empty())
        return;
    std::string deleting = nameSpace;
    nameSpace.clear();
    provider.DeleteSession(deleting);
}

namespace {

// The process-wide cache's provider: the WMI one unless a test replaced it.
class ReplaceableRsopProvider : public RsopProvider {
public:
    std::string CreateSession(uint32_t flags, const char* userSid) override {
        return Current().CreateSession(flags, userSid);
    }
    void DeleteSession(const std::string& nameSpace) override { Current().DeleteSession(nameSpace); }
    RsopProvider* Replace(RsopProvider* provider) { return replacement.exchange(provider); }

private:
    RsopProvider& Current() { return replacement ? *replacement : wmi; }

    WmiRsopProvider wmi;
    std::atomic<RsopProvider*> replacement{nullptr};
};

ReplaceableRsopProvider& ProcessRsopProvider() {
    static ReplaceableRsopProvider provider;
    return provider;
}

} // namespace

RsopSessionCache& RsopSessionCache::Instance() {
    static RsopSessionCache cache(ProcessRsopProvider(), nullptr);
    return cache;
}

RsopSessionCache::RsopSessionCache(RsopProvider& provider, SubsectionStore* settings)
    : provider(&provider), settings(settings) {}

RsopSessionCache::~RsopSessionCache() {
    // Sessions still held are dropped without WMI calls.
    try {
        sessions.clear();
    } catch (...) {
    }
}

Duration RsopSessionCache::RefreshInterval() {
    try {
        unsigned seconds = defaultRefreshSeconds;
        if (settings)
            ReadSettingNumber(*settings, refreshSetting, &seconds, 0, 4294967295u, defaultRefreshSeconds);
        else
            ReadClientSettingNumber(refreshSetting, &seconds, 0, 4294967295u, defaultRefreshSeconds);
        return static_cast<Duration>(seconds) * MakeOneSecond();
    } catch (...) {
        return MakeOneHour();
    }
}

std::string RsopSessionCache::GetNamespace(const std::string& key, uint32_t flags, const char* userSid,
                                           RegistryHandle namespaces) {
    ScopedLock held = AcquireLock(lock);
    Duration interval = RefreshInterval();
    auto found = sessions.find(key);
    if (found != sessions.end() && interval > 0 && found->second->AgeMicroseconds() <= static_cast<uint64_t>(interval))
        return found->second->NameSpace();
    CountedPtr<RsopSession> session(new RsopSession(*provider, flags, userSid));
    try {
        WriteRegistryStringFromStdString(namespaces, key.c_str(), session->NameSpace());
    } catch (...) {
        try {
            session->Delete(*provider);
        } catch (...) {
        }
        throw;
    }
    CountedPtr<RsopSession> replaced;
    if (found != sessions.end()) {
        replaced = found->second;
        found->second = session;
    } else {
        sessions.emplace(key, session);
    }
    std::string nameSpace = session->NameSpace();
    if (replaced.Get())
        replaced->Delete(*provider);
    return nameSpace;
}

void RsopSessionCache::DeleteSessions() {
    ScopedLock held = AcquireLock(lock);
    std::exception_ptr firstFailure;
    for (auto& entry : sessions) {
        try {
            entry.second->Delete(*provider);
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    sessions.clear();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

size_t RsopSessionCache::Count() {
    ScopedLock held = AcquireLock(lock);
    return sessions.size();
}

void DeleteRsopSessions() {
    RsopSessionCache::Instance().DeleteSessions();
}

RsopProvider* ReplaceRsopProvider(RsopProvider* provider) {
    return ProcessRsopProvider().Replace(provider);
}

ProgramComApartment::ProgramComApartment() : initialised(SUCCEEDED(CoInitialize(nullptr))) {}

void DeleteRsopSessionsAtExit() noexcept {
    try {
        DeleteRsopSessions();
    } catch (...) {
    }
}

ProgramComApartment::~ProgramComApartment() {
    DeleteRsopSessionsAtExit();
    if (initialised)
        CoUninitialize();
}

RegistryKey OpenRsopNamespacesKey() {
    return std::move(CreateRegistryKey(HKEY_LOCAL_MACHINE, namespacesKeyPath, 0, 0xF003F).key);
}

RSoPWMIInspectorContextImpl::RSoPWMIInspectorContextImpl()
    : cache(&RsopSessionCache::Instance()), root(HKEY_LOCAL_MACHINE), keyPath(namespacesKeyPath) {}

RSoPWMIInspectorContextImpl::RSoPWMIInspectorContextImpl(RsopSessionCache& cache, RegistryHandle root,
                                                         std::string keyPath)
    : cache(&cache), root(root), keyPath(std::move(keyPath)) {}

RegistryHandle RSoPWMIInspectorContextImpl::Namespaces() {
    if (!namespaces.IsOpen())
        namespaces = std::move(CreateRegistryKey(root, keyPath.c_str(), 0, 0xF003F).key);
    return namespaces.Get();
}

namespace {

Stringy ToStringy(const std::string& text) {
    return Stringy(text.data(), static_cast<uint32_t>(text.size()));
}

} // namespace

void RSoPWMIInspectorContextImpl::ComputerNamespace(Stringy& out) {
    out = ToStringy(cache->GetNamespace("Computer", RsopSnapshot::computer, nullptr, Namespaces()));
}

void RSoPWMIInspectorContextImpl::UserNamespace(Stringy& out, void* userSid) {
    std::string sid = SidToString(userSid);
    out = ToStringy(cache->GetNamespace(sid, RsopSnapshot::user, sid.c_str(), Namespaces()));
}
