#pragma once
#include "foundation/DataReceiver.h"

// Passes every call to the first target, then to the second (not owned).
class DataTee2 : public DataReceiver {
public:
    DataTee2(DataReceiver* first, DataReceiver* second) : first(first), second(second) {}
    void Start() override {
        first->Start();
        second->Start();
    }
    void Receive(const char* begin, const char* end) override {
        first->Receive(begin, end);
        second->Receive(begin, end);
    }
    void Finish() override {
        first->Finish();
        second->Finish();
    }

private:
    DataReceiver* first;
    DataReceiver* second;
};
