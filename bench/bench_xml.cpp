// bench_xml: the XML tree reader against the system's MSXML DOM and against a
// loop that only reads every byte, on one generated document.
//
// Usage: bench_xml [megabytes [runs]]. Prints one line; each figure is the
// best of the runs.
#include "bench/BenchClock.h"
#include "bench/BenchDocument.h"
#include "bench/BenchMain.h"
#include "foundation/ConstData.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/TempLocation.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"
#include "foundation/XMLTreeParserPL.h"

#include <msxml2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The pieces in which the tree reader is fed, as a file reader hands them out.
const size_t PieceSize = 65536;

// Releases one COM interface pointer.
template <typename Interface> class ComHolder {
public:
    ComHolder() {}
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;
    ~ComHolder() { Reset(); }
    void Reset() {
        if (pointer)
            pointer->Release();
        pointer = nullptr;
    }
    // For a call that returns a new reference; the held one is released first.
    Interface** Receive() {
        Reset();
        return &pointer;
    }
    Interface* operator->() const { return pointer; }
    explicit operator bool() const { return pointer != nullptr; }

private:
    Interface* pointer = nullptr;
};

// A BSTR made from ANSI text, freed at the end.
class BstrHolder {
public:
    explicit BstrHolder(const std::string& text) {
        int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        CheckWin32AllowingZero(length);
        value = SysAllocStringLen(nullptr, static_cast<UINT>(length));
        if (!value)
            throw Windows::Error(static_cast<uint32_t>(E_OUTOFMEMORY));
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), value, length);
    }
    BstrHolder(const BstrHolder&) = delete;
    BstrHolder& operator=(const BstrHolder&) = delete;
    ~BstrHolder() { SysFreeString(value); }
    BSTR Get() const { return value; }

private:
    BSTR value = nullptr;
};

// COM initialised on this thread for the holder's life.
class ComApartment {
public:
    ComApartment() { CheckHRESULT(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() { CoUninitialize(); }
};

// The DOM document classes, newest first: DOMDocument60 (msxml6),
// DOMDocument30 (msxml3) and the version-independent DOMDocument.
struct DocumentClass {
    CLSID id;
    const char* name;
};
const DocumentClass documentClasses[] = {
    {{0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}}, "msxml6"},
    {{0xf5078f32, 0xc551, 0x11d3, {0x89, 0xb9, 0x00, 0x00, 0xf8, 0x1f, 0xe2, 0x21}}, "msxml3"},
    {{0x2933bf90, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}}, "msxml"},
};
const IID documentInterface = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// A new DOM document of the first class that the system provides; name
// receives the class's name.
void CreateDocument(ComHolder<IXMLDOMDocument>& document, const char*& name) {
    HRESULT result = E_FAIL;
    for (const DocumentClass& documentClass : documentClasses) {
        result = CoCreateInstance(documentClass.id, nullptr, CLSCTX_INPROC_SERVER, documentInterface,
                                  reinterpret_cast<void**>(document.Receive()));
        if (SUCCEEDED(result)) {
            name = documentClass.name;
            CheckHRESULT(document->put_async(VARIANT_FALSE));
            CheckHRESULT(document->put_validateOnParse(VARIANT_FALSE));
            CheckHRESULT(document->put_resolveExternals(VARIANT_FALSE));
            return;
        }
    }
    CheckHRESULT(result);
}

// Elements in the tree under and including element.
size_t CountElements(XMLElementPL& element) {
    size_t count = 1;
    for (XMLElementPL& child : element.Children())
        count += CountElements(child);
    return count;
}

// Elements of a loaded DOM document.
size_t CountElements(IXMLDOMDocument& document) {
    BstrHolder everyName("*");
    ComHolder<IXMLDOMNodeList> nodes;
    CheckHRESULT(document.getElementsByTagName(everyName.Get(), nodes.Receive()));
    long length = 0;
    CheckHRESULT(nodes->get_length(&length));
    return static_cast<size_t>(length);
}

class ElementCountMismatch : public DebuggableException {};

void CheckElementCount(const char* reader, size_t found, size_t expected) {
    if (found == expected)
        return;
    std::fprintf(stderr, "bench_xml: %s found %u elements, the document has %u\n", reader, static_cast<unsigned>(found),
                 static_cast<unsigned>(expected));
    throw ElementCountMismatch();
}

// The byte loop's sum lands here so that the loop is not optimised away.
volatile uint32_t byteLoopSink;

double MeasureByteLoop(const std::string& buffer) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    size_t size = buffer.size();
    double start = PerformanceSeconds();
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    double seconds = PerformanceSeconds() - start;
    byteLoopSink = sum;
    return seconds;
}

double MeasureTreeReaderInMemory(const std::string& buffer, size_t expectedElements) {
    std::unique_ptr<XMLTreeParserPL> parser(new XMLTreeParserPL);
    double start = PerformanceSeconds();
    for (size_t offset = 0; offset < buffer.size(); offset += PieceSize) {
        size_t count = buffer.size() - offset < PieceSize ? buffer.size() - offset : PieceSize;
        parser->ParseText(buffer.data() + offset, count);
    }
    double seconds = PerformanceSeconds() - start;
    CheckElementCount("the tree reader", parser->Root() ? CountElements(*parser->Root()) : 0, expectedElements);
    return seconds;
}

// The event reader alone, its handlers doing nothing: what the tree costs on
// top of it shows in the difference.
double MeasureEventReader(const std::string& buffer) {
    std::unique_ptr<SimpleXMLParserPL> parser(new SimpleXMLParserPL);
    double start = PerformanceSeconds();
    for (size_t offset = 0; offset < buffer.size(); offset += PieceSize) {
        size_t count = buffer.size() - offset < PieceSize ? buffer.size() - offset : PieceSize;
        parser->ParseText(buffer.data() + offset, count);
    }
    return PerformanceSeconds() - start;
}

double MeasureTreeReaderFromFile(const FileLocation& location, size_t expectedElements) {
    std::unique_ptr<XMLTreeParserPL> parser(new XMLTreeParserPL);
    std::unique_ptr<char[]> piece(new char[PieceSize]);
    double start = PerformanceSeconds();
    WindowsPlatform::FileReadingPath file(location);
    FileReader reader(file, 0);
    while (!reader.AtEnd()) {
        WritableRange room(piece.get(), piece.get() + PieceSize);
        reader.ReadSome(room);
        parser->ParseText(piece.get(), static_cast<size_t>(room.next - piece.get()));
    }
    double seconds = PerformanceSeconds() - start;
    CheckElementCount("the tree reader", parser->Root() ? CountElements(*parser->Root()) : 0, expectedElements);
    return seconds;
}

double MeasureDomLoad(const FileLocation& location, size_t expectedElements, bool countElements,
                      const char*& className) {
    ComHolder<IXMLDOMDocument> document;
    CreateDocument(document, className);
    BstrHolder path(location.ToStdString());
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = path.Get();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    double start = PerformanceSeconds();
    CheckHRESULT(document->load(source, &loaded));
    double seconds = PerformanceSeconds() - start;
    if (loaded != VARIANT_TRUE) {
        std::fprintf(stderr, "bench_xml: %s did not load the document\n", className);
        throw ElementCountMismatch();
    }
    if (countElements)
        CheckElementCount(className, CountElements(*document.operator->()), expectedElements);
    return seconds;
}

void WriteWholeFile(const FileLocation& location, const std::string& text) {
    std::ofstream out(location.CStr(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "bench_xml: cannot write %s\n", location.CStr());
        std::exit(1);
    }
}

std::string ReadWholeFile(const FileLocation& location) {
    std::ifstream in(location.CStr(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

int Run(int argc, char** argv) {
    size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    if (megabytes == 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_xml [megabytes [runs]]\n");
        return 2;
    }
    GeneratedDocument document = GenerateDocument(megabytes * 1000000);
    TempLocation temp;
    WriteWholeFile(temp.Path(), document.text);
    std::string buffer = ReadWholeFile(temp.Path());
    if (buffer != document.text) {
        std::fprintf(stderr, "bench_xml: the temporary file does not read back\n");
        return 1;
    }
    document.text.clear();
    document.text.shrink_to_fit();

    double byteLoop = BestOfRuns(runs, [&] { return MeasureByteLoop(buffer); });
    double treeInMemory = BestOfRuns(runs, [&] { return MeasureTreeReaderInMemory(buffer, document.elements); });
    double eventReader = BestOfRuns(runs, [&] { return MeasureEventReader(buffer); });
    double treeFromFile = BestOfRuns(runs, [&] { return MeasureTreeReaderFromFile(temp.Path(), document.elements); });

    ComApartment apartment;
    const char* className = "";
    int domRun = 0;
    double domLoad =
        BestOfRuns(runs, [&] { return MeasureDomLoad(temp.Path(), document.elements, domRun++ == 0, className); });

    size_t size = buffer.size();
    double treeMemoryRate = MegabytesPerSecond(size, treeInMemory);
    double eventRate = MegabytesPerSecond(size, eventReader);
    double treeFileRate = MegabytesPerSecond(size, treeFromFile);
    double domRate = MegabytesPerSecond(size, domLoad);
    double byteRate = MegabytesPerSecond(size, byteLoop);
    std::printf("bench_xml: %.1f MB, %u elements, best of %d: tree reader %.1f MB/s from memory, %.1f MB/s from "
                "the file; event reader alone %.1f MB/s; %s load %.2f MB/s; byte loop %.0f MB/s; tree reader (file) / "
                "%s = %.1f, "
                "tree reader (memory) / byte loop = %.4f\n",
                static_cast<double>(size) / 1e6, static_cast<unsigned>(document.elements), runs, treeMemoryRate,
                treeFileRate, eventRate, className, domRate, byteRate, className,
                domRate > 0 ? treeFileRate / domRate : 0, byteRate > 0 ? treeMemoryRate / byteRate : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_xml", Run, argc, argv);
}
