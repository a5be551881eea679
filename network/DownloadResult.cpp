#include "network/DownloadResult.h"

#include "foundation/OneLine.h"

namespace {

const char* const TypeTexts[] = {
    "Success.",
    "Unexpected remote directory listing error.",
    "Invalid URL.",
    "Undefined error condition.",
    "User interupted process.",
    "Expected a directory listing. The 'location' in the masthead may be a web site.",
    "Unable to copy file from directory site.",
    "Unable to create the site.",
    "Server is not available, try again later.",
    "Server reports that authentication failed.",
    "Server reports that the location does not exist.",
    nullptr,
    nullptr,
    nullptr,
    "Local directory creation error.",
    "Unable to delete, move, or set attributes of file during site synchronization.",
    "Server returning old data, try again later.",
    "Content checksum error.",
    "Content length error.",
    "Korvane could not verify the authenticity of the site content.",
    "The signer's credentials have been revoked.",
    "Active action prevents gather.",
    "Action parsing error.",
    "Unable to open/write/read local file.",
    "General transport failure.",
    "Site data corrupted.",
    "Socket hung error.",
};
const int32_t TypeCount = sizeof(TypeTexts) / sizeof(TypeTexts[0]);

struct URLMonText {
    uint32_t code;
    const char* text;
};

const URLMonText URLMonTexts[] = {
    {0x800C0003, "Windows reports 'No Session' failure"},
    {0x800C0004, "Windows reports 'Cannot Connect' failure"},
    {0x800C0007, "Windows reports 'Data Not Available' failure"},
    {0x800C0008, "Windows reports 'Download' failure"},
    {0x800C000A, "Windows reports 'No Valid Media' failure"},
    {0x800C000B, "Windows reports 'Connection timeout' failure"},
    {0x800C000C, "Windows reports 'Invalid Request' failure"},
    {0x800C000D, "Windows reports 'Unknown Protocol' failure"},
    {0x800C000E, "Windows reports 'Security' failure"},
    {0x800C000F, "Windows reports 'Load' failure"},
    {0x800C0010, "Windows reports 'Instantiate' failure"},
};

Stringy UnknownWindowsFailureText(int32_t code) {
    Stringy text("Windows reports unknown failure (");
    text.Append(Stringy(code));
    text.Append(")");
    return text;
}

} // namespace

Stringy DownloadResult::TypeText() const {
    if (httpStatusValid && httpStatus == 304)
        return Stringy("HTTP 304 Error (Cache prevents delivery of new data)");
    if (type == URLMonFailure || type == URLMonFailureOther) {
        for (const URLMonText& entry : URLMonTexts)
            if (entry.code == static_cast<uint32_t>(systemCode))
                return Stringy(entry.text);
        return UnknownWindowsFailureText(systemCode);
    }
    if (type == WindowsUnknownFailure)
        return UnknownWindowsFailureText(systemCode);
    if (type >= 0 && type < TypeCount && TypeTexts[type])
        return Stringy(TypeTexts[type]);
    return Stringy("Unknown Error Condition");
}

Stringy DownloadResult::FullText() const {
    Stringy text = TypeText();
    if (detail.Length() != 0) {
        text.Append("\r\n");
        text.Append(detail);
    }
    return text;
}

Stringy DownloadResult::OneLineText() const {
    Stringy text = TypeText();
    if (detail.Length() == 0)
        return text;
    const std::string line = OneLine(std::string(detail.CStr(), detail.Length()));
    text.Append(" ");
    text.Append(Stringy(line.data(), static_cast<uint32_t>(line.size())));
    return text;
}

DownloadResult MakeSuccessResult() {
    return DownloadResult(DownloadResult::Success);
}

DownloadResult MakeInterruptedResult() {
    return DownloadResult(DownloadResult::Interrupted);
}

DownloadResult MakeContentLengthErrorResult(const char* path) {
    return DownloadResult(DownloadResult::ContentLengthError, path);
}
