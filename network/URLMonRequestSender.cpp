#include "network/URLMonRequestSender.h"

#include "foundation/CaughtException.h"
#include "foundation/FileOperations.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/WindowsError.h"
#include "network/HeaderHandlerResponseReceiver.h"

#include "foundation/Windows.h"

#include <objbase.h>
#include <urlmon.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t ReadBufferSize = 0x100000;
constexpr DWORD BindFlags = BINDF_GETNEWESTVERSION | BINDF_NOWRITECACHE | BINDF_SILENTOPERATION;

bool EqualsNoCase(ConstData text, const char* word) {
    size_t length = std::strlen(word);
    if (text.Size() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char a = text.begin[i], b = word[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

std::wstring AnsiToWideText(const std::string& text) {
    if (text.empty())
        return std::wstring();
    int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (count <= 0)
        ThrowLastError();
    std::wstring wide(static_cast<size_t>(count), L'\0');
    CheckWin32(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], count));
    return wide;
}

// Header texts are ASCII; anything else becomes "?".
std::string NarrowHeaderText(const wchar_t* text) {
    std::string narrow;
    if (!text)
        return narrow;
    for (; *text; ++text)
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    return narrow;
}

// A task-memory copy of the text, as the URL-moniker library expects for
// additional headers; null when it cannot be had.
wchar_t* TaskMemoryCopy(const std::wstring& text) {
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    wchar_t* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

Windows::ModuleHandle URLMonModule() {
    return GetModuleHandleA("URLMon.dll");
}

// COM for the calling thread, for as long as the object lives; a thread
// already in another apartment keeps it.
class ComApartment {
public:
    ComApartment() : initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (initialised)
            CoUninitialize();
    }

private:
    bool initialised;
};

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (pointer)
            pointer->Release();
    }
    T** Out() { return &pointer; }
    T* operator->() const { return pointer; }
    T* Get() const { return pointer; }

private:
    T* pointer = nullptr;
};

// The bind-status call-back of one binding, with the faces the URL-moniker
// library asks it for. It owns the POST block. Every method catches
// everything: an exception is kept for the sender, the binding is aborted
// and the method answers E_ABORT.
class URLMonCallback final : public IBindStatusCallbackEx,
                             public IHttpNegotiate,
                             public IAuthenticate,
                             public IHttpSecurity {
public:
    URLMonCallback(HTTPResponseReceiver* response, const URLMonRequestOptions& options, HGLOBAL postBlock,
                   DWORD postSize)
        : response(response), options(options), postBlock(postBlock), postSize(postSize) {}
    URLMonCallback(const URLMonCallback&) = delete;
    URLMonCallback& operator=(const URLMonCallback&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IBindStatusCallback) ||
            IsEqualIID(iid, IID_IBindStatusCallbackEx))
            *object = static_cast<IBindStatusCallbackEx*>(this);
        else if (IsEqualIID(iid, IID_IHttpNegotiate))
            *object = static_cast<IHttpNegotiate*>(this);
        else if (IsEqualIID(iid, IID_IAuthenticate))
            *object = static_cast<IAuthenticate*>(this);
        else if (IsEqualIID(iid, IID_IHttpSecurity) || IsEqualIID(iid, IID_IWindowForBindingUI))
            *object = static_cast<IHttpSecurity*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IBindStatusCallback
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding* started) override {
        if (binding)
            binding->Release();
        binding = started;
        if (binding)
            binding->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG, ULONG, ULONG, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT result, LPCWSTR) override {
        ReleaseBinding();
        bindingResult = result;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override {
        if (!flags || !info)
            return E_INVALIDARG;
        *flags = BindFlags;
        DWORD size = info->cbSize;
        std::memset(info, 0, std::min<size_t>(size, sizeof(BINDINFO)));
        info->cbSize = size;
        if (postBlock) {
            // The binding releases the medium through pUnkForRelease, so the
            // block stays ours and lives as long as any copy of the medium.
            info->dwBindVerb = BINDVERB_POST;
            info->stgmedData.tymed = TYMED_HGLOBAL;
            info->stgmedData.hGlobal = postBlock;
            info->stgmedData.pUnkForRelease = static_cast<IBindStatusCallbackEx*>(this);
            AddRef();
            info->cbstgmedData = postSize;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD notification, DWORD, FORMATETC*, STGMEDIUM* medium) override {
        return Guarded([&] {
            if ((notification & BSCF_FIRSTDATANOTIFICATION) && !stream && medium && medium->tymed == TYMED_ISTREAM &&
                medium->pstm) {
                stream = medium->pstm;
                stream->AddRef();
                StartBody();
            }
            if (stream)
                ReadAvailable();
            if (notification & BSCF_LASTDATANOTIFICATION)
                FinishBody();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return E_NOTIMPL; }

    // IBindStatusCallbackEx
    HRESULT STDMETHODCALLTYPE GetBindInfoEx(DWORD* flags, BINDINFO* info, DWORD* extendedFlags,
                                            DWORD* reserved) override {
        if (extendedFlags)
            *extendedFlags = 4;
        if (reserved)
            *reserved = 0;
        return GetBindInfo(flags, info);
    }

    // IHttpNegotiate
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* additional) override {
        if (additional)
            *additional = nullptr;
        return Guarded([&] {
            Poll();
            if (!additional || (options.userAgent.IsNull() && requestHeaders.empty()))
                return S_OK;
            std::string text;
            if (!options.userAgent.IsNull()) {
                text += "User-Agent: ";
                text += options.userAgent.CStr();
                text += "\r\n";
            }
            text += requestHeaders;
            text += "\r\n";
            *additional = TaskMemoryCopy(AnsiToWideText(text));
            return *additional ? S_OK : E_OUTOFMEMORY;
        });
    }
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD status, LPCWSTR headers, LPCWSTR, LPWSTR* additional) override {
        if (additional)
            *additional = nullptr;
        return Guarded([&] {
            Poll();
            std::string text = NarrowHeaderText(headers);
            ConstData all(text.data(), text.size());
            ConstData statusLine = FirstHeaderLine(all);
            ConstData reason = StatusLineReason(statusLine);
            if (!reason.begin)
                reason = ConstData("");
            response->Status(static_cast<int>(status), reason);
            FeedHeadersToResponse(*response, statusLine.begin && StatusLineReason(statusLine).begin
                                                 ? ConstData(statusLine.end, all.end)
                                                 : all);
            return S_OK;
        });
    }

    // IAuthenticate
    HRESULT STDMETHODCALLTYPE Authenticate(HWND* window, LPWSTR* user, LPWSTR* password) override {
        if (window)
            *window = nullptr;
        if (user)
            *user = nullptr;
        if (password)
            *password = nullptr;
        return S_OK;
    }

    // IWindowForBindingUI
    HRESULT STDMETHODCALLTYPE GetWindow(REFGUID, HWND* window) override {
        if (window)
            *window = nullptr;
        return S_FALSE;
    }
    // IHttpSecurity
    HRESULT STDMETHODCALLTYPE OnSecurityProblem(DWORD) override { return E_ABORT; }

    void SetRequestHeaders(const std::string& text) { requestHeaders = text; }
    HRESULT BindingResult() const { return bindingResult; }
    const CaughtExceptionHolder& Failure() const { return failure; }
    // Ends a body that no data notification started or finished, so that an
    // empty response still reaches the receivers (and creates the file).
    void CompleteBody() {
        if (!bodyStarted)
            StartBody();
        FinishBody();
    }

private:
    ~URLMonCallback() {
        ReleaseBinding();
        ReleaseStream();
        if (postBlock)
            GlobalFree(postBlock);
    }

    template <class F> HRESULT Guarded(F body) {
        try {
            return body();
        } catch (...) {
            failure.CaptureCurrent();
            return Abort();
        }
    }
    HRESULT Abort() {
        if (binding) {
            IBinding* aborted = binding;
            binding = nullptr;
            aborted->Abort();
            aborted->Release();
        }
        ReleaseStream();
        return E_ABORT;
    }
    void Poll() {
        if (options.interruptor)
            options.interruptor->Check();
    }
    void StartBody() {
        bodyStarted = true;
        body = &response->EndHeaders();
        body->Start();
    }
    void ReadAvailable() {
        if (buffer.empty())
            buffer.resize(ReadBufferSize);
        for (;;) {
            Poll();
            ULONG read = 0;
            HRESULT result = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read);
            if (read > 0)
                body->Receive(buffer.data(), buffer.data() + read);
            if (result == E_PENDING)
                break;
            if (FAILED(result))
                throw Windows::Error(static_cast<uint32_t>(result), URLMonModule());
            if (result != S_OK || read == 0)
                break;
        }
    }
    void FinishBody() {
        ReleaseStream();
        if (bodyFinished)
            return;
        bodyFinished = true;
        if (body)
            body->Finish();
        response->Finish();
    }
    void ReleaseBinding() {
        if (binding) {
            binding->Release();
            binding = nullptr;
        }
    }
    void ReleaseStream() {
        if (stream) {
            stream->Release();
            stream = nullptr;
        }
    }

    LONG references = 1;
    HRESULT bindingResult = S_OK;
    CaughtExceptionHolder failure;
    IBinding* binding = nullptr;
    IStream* stream = nullptr;
    std::vector<char> buffer;
    DataReceiver* body = nullptr;
    bool bodyStarted = false;
    bool bodyFinished = false;
    HTTPResponseReceiver* response;
    const URLMonRequestOptions& options;
    HGLOBAL postBlock;
    DWORD postSize;
    std::string requestHeaders;
};

// Holds one reference to the call-back.
class CallbackReference {
public:
    explicit CallbackReference(URLMonCallback* callback) : callback(callback) {}
    CallbackReference(const CallbackReference&) = delete;
    CallbackReference& operator=(const CallbackReference&) = delete;
    ~CallbackReference() { callback->Release(); }
    URLMonCallback* operator->() const { return callback; }
    URLMonCallback* Get() const { return callback; }

private:
    URLMonCallback* callback;
};

} // namespace

URLMonRequestSender::URLMonRequestSender(HTTPResponseReceiver* response, const URLMonRequestOptions& options)
    : response(response), options(options) {}

URLMonRequestSender::~URLMonRequestSender() {
    if (bodyBlock)
        GlobalFree(bodyBlock);
}

void URLMonRequestSender::Request(ConstData requestMethod, ConstData requestURL) {
    method = ToStdString(requestMethod);
    url = ToStdString(requestURL);
    const char* colon = static_cast<const char*>(std::memchr(url.data(), ':', url.size()));
    if (!colon || colon == url.data())
        throw URLMonError("The URL has no protocol");
    ConstData scheme(url.data(), colon);
    if (!EqualsNoCase(scheme, "https") && !EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "ftp"))
        throw URLMonError("The only supported protocols are http, https, and ftp");
    wideURL = AnsiToWideText(url);
    if (IsValidURL(nullptr, wideURL.c_str(), 0) != S_OK)
        throw URLMonError("Invalid URLMon URL");
}

DataReceiver& URLMonRequestSender::Header(ConstData name) {
    skippingHeader = EqualsNoCase(name, "x-kve-dynamic");
    if (skippingHeader)
        return IgnoreDataReceiver::Instance();
    headerText.append(name.begin, name.Size());
    headerText += ": ";
    headerValue.SetTarget(&headerText);
    return headerValue;
}

void URLMonRequestSender::EndHeader() {
    if (!skippingHeader)
        headerText += "\r\n";
    skippingHeader = false;
}

DataReceiver& URLMonRequestSender::Body(uint64_t length) {
    if (method != "POST")
        return IgnoreDataReceiver::Instance();
    if (length >= (uint64_t(1) << 32))
        throw URLMonError("URLMon post data too big");
    if (bodyBlock) {
        GlobalFree(bodyBlock);
        bodyBlock = nullptr;
        bodySize = 0;
    }
    // One byte more than asked, so that even an empty body has a block.
    bodyBlock = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(length) + 1);
    if (!bodyBlock)
        ThrowLastError();
    bodySize = static_cast<uint32_t>(length);
    char* start = static_cast<char*>(bodyBlock);
    bodyFiller.Init(&copyFilter, start, start + bodySize);
    return bodyFiller;
}

ConstData URLMonRequestSender::BodyBytes() const {
    if (!bodyBlock)
        return ConstData();
    const char* start = static_cast<const char*>(bodyBlock);
    return ConstData(start, start + bodySize);
}

void URLMonRequestSender::Send() {
    ComApartment apartment;
    CallbackReference callback(new URLMonCallback(response, options, bodyBlock, bodySize));
    bodyBlock = nullptr;
    bodySize = 0;
    callback->SetRequestHeaders(headerText);

    ComPtr<IMoniker> moniker;
    CheckHRESULT(CreateURLMoniker(nullptr, wideURL.c_str(), moniker.Out()), URLMonModule());
    ComPtr<IBindCtx> context;
    CheckHRESULT(CreateAsyncBindCtx(0, static_cast<IBindStatusCallbackEx*>(callback.Get()), nullptr, context.Out()),
                 URLMonModule());
    ComPtr<IStream> stream;
    HRESULT bound = moniker->BindToStorage(context.Get(), nullptr, IID_IStream, reinterpret_cast<void**>(stream.Out()));
    callback->Failure().RethrowIfCaptured();
    CheckHRESULT(bound, URLMonModule());
    CheckHRESULT(callback->BindingResult(), URLMonModule());
    callback->CompleteBody();
}

namespace {

// The response receiver of one transfer, which also keeps the status code.
class StatusKeepingReceiver : public HeaderHandlerResponseReceiver {
public:
    using HeaderHandlerResponseReceiver::HeaderHandlerResponseReceiver;
    void Status(int code, ConstData reason) override {
        status = code;
        HeaderHandlerResponseReceiver::Status(code, reason);
    }
    // 0 until a response status arrives (an ftp transfer has none).
    int status = 0;
};

// Deletes a temporary file that was not moved into place; errors swallowed.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(const FileLocation& location) : location(location) {}
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    ~TemporaryFileGuard() {
        if (!location.IsEmpty())
            DeleteFileA(location.CStr());
    }
    void Kept() { location = FileLocation(); }

private:
    FileLocation location;
};

} // namespace

DownloadResult SendUrlMonRequest(const URLMonTransfer& transfer, const char* method, uint64_t length,
                                 DataReader& body) {
    try {
        // The body is written beside the destination and moved over it only
        // after a complete answer with status 200, so that neither an error
        // page nor a cut transfer replaces a good file.
        FileLocation temporary;
        if (!transfer.destination.IsEmpty())
            temporary = NewTempFileNextTo(transfer.destination, "korvane");
        TemporaryFileGuard guard(temporary);
        HeaderHandler ownHandler(nullptr, "");
        HeaderHandler* handler = transfer.headerHandler ? transfer.headerHandler : &ownHandler;
        StatusKeepingReceiver response(handler, temporary);
        StopFunctorInterruptor interruptor(transfer.stopFunctor);
        URLMonRequestOptions options;
        options.interruptor = &interruptor;
        options.requestHeaders = transfer.requestHeaders;
        options.responseHeaders = transfer.responseHeaders;

        URLMonRequestSender sender(&response, options);
        sender.Request(ConstData(method), transfer.url);
        if (transfer.headerHandler) {
            Stringy requestHeaders;
            transfer.headerHandler->AppendRequestHeaders(requestHeaders);
            FeedHeadersToRequest(sender, requestHeaders.AsConstData());
        }
        CopyAllData(body, sender.Body(length));
        sender.Send();

        if (response.status != 0 && response.status != 200) {
            std::string detail =
                "'" + ToStdString(transfer.url) + "' http failure code " + std::to_string(response.status);
            return DownloadResult(DownloadResult::GeneralTransportFailure, detail.c_str());
        }
        uint64_t announced = handler->IsLengthUnknown() ? 0 : handler->ContentLength();
        if (announced != 0 && announced != response.BodyByteCount())
            return MakeContentLengthErrorResult(transfer.destination.CStr());
        if (!temporary.IsEmpty()) {
            MoveFileReplacing(temporary, transfer.destination);
            guard.Kept();
        }
        if (transfer.receivedCount)
            *transfer.receivedCount = response.BodyByteCount();
        return MakeSuccessResult();
    } catch (const StopRequest&) {
        return MakeInterruptedResult();
    } catch (...) {
        return DownloadResult(DownloadResult::GeneralTransportFailure, DescribeCurrentException().c_str());
    }
}

DownloadResult UrlMonGet(const URLMonTransfer& transfer) {
    return SendUrlMonRequest(transfer, "GET", 0, EmptyDataReader::Instance());
}

DownloadResult UrlMonPostFile(const URLMonTransfer& transfer, const FileLocation& postFile) {
    try {
        WindowsPlatform::FileReadingPath file(postFile);
        FileReader reader(file, 0);
        return SendUrlMonRequest(transfer, "POST", reader.Size(), reader);
    } catch (...) {
        return DownloadResult(DownloadResult::GeneralTransportFailure, DescribeCurrentException().c_str());
    }
}
