#pragma once
// CException: the root of the framework's exceptions. They are thrown as
// pointers to heap objects (`throw new ...`); whoever catches one owns it and
// ends it with Delete.

class CException {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    virtual ~CException() = default;

    // Copies the exception's text, cut to maximum - 1 bytes and NUL-terminated,
    // into buffer and returns true; false (buffer untouched) when the
    // exception has no text or maximum is 0. helpContext, when given, is set
    // to 0.
    virtual bool GetErrorMessage(char* buffer, unsigned maximum, unsigned* helpContext = nullptr) const;

    // Destroys a heap-allocated exception.
    void Delete() { delete this; }
};

// A framework exception that carries a fixed text.
class CSimpleException : public CException {
public:
    explicit CSimpleException(const char* message);
    CSimpleException(const CSimpleException& other);
    CSimpleException& operator=(const CSimpleException&) = delete;
    ~CSimpleException() override;

    bool GetErrorMessage(char* buffer, unsigned maximum, unsigned* helpContext = nullptr) const override;

private:
    char* message;
};
