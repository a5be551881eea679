#pragma once
// The debugger's command line: a document to open, or one of the batch modes
// "/e inputfile outputfile" (question file) and "/a inputfile outputfile"
// (action script with a log), "/err errorfile" for fatal errors, and the help
// switches, which end in the usage state.
#include "framework/CCommandLineInfo.h"

#include "foundation/FileLocation.h"

class CSarnicDebuggerCommandLine : public CCommandLineInfo {
public:
    enum State { Start = 0, WantInput = 1, WantOutput = 2, WantErrorFile = 3, Usage = 4, Batch = 5 };

    void ParseParam(const char* parameter, bool isSwitch, bool isLast) override;

    bool IsBatch() const { return state == Batch; }
    bool BatchSwitchSeen() const { return batchSwitchSeen; }
    bool IsUsage() const { return state == Usage; }
    bool ErrorFileGiven() const { return errorFileGiven; }
    FileLocation ErrorFile() const { return errorFile; }
    // 1 for "/e", 0 for "/a"; meaningful in the batch state.
    int QuestionFileMode() const { return questionFileMode; }
    int ParserState() const { return state; }
    // The batch input is m_strFileName.
    const CString& OutputFile() const { return outputFile; }

    // Makes the batch files, or the document to open, absolute against the
    // current folder, so that they keep naming what the user meant after the
    // program changes folder. A batch file name that cannot be resolved, and
    // in the action mode a log that names the script's own file, give the
    // usage state.
    void MakeFilesAbsolute();

private:
    CString outputFile;
    int questionFileMode = 1;
    int state = Start;
    bool batchSwitchSeen = false;
    FileLocation errorFile;
    bool errorFileGiven = false;
};

// The usage text, shown as a fatal error.
const char* GetUsageText();
