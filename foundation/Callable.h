#pragma once
// Callable: the interface of a thread body. The object that starts a thread
// derives from it and stays its owner; the thread only borrows it, so the
// object must outlive the thread (its owner joins the thread first).

template <class Signature> class Callable;

template <> class Callable<void (*)()> {
public:
    // Runs the body.
    virtual void operator()() = 0;
    virtual ~Callable() {}
};

using ThreadBody = Callable<void (*)()>;
