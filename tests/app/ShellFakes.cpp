/*
 * Builds TfWindows tables for shell tests in which every editor factory and dialog runner appends
 * to a shared CallLog, so a test can check which windows were opened and in what order.
 * LiveEditors swaps the five real editor factories from DefaultWindows back in and keeps the fake
 * dialogs.
 */
#include "ShellFakes.h"

#include <memory>

namespace {

// The log is captured by reference, so it must outlive every factory built from it.
EditorFactory Editor(const char* name, CallLog& log) {
    return [name, &log](TfMaindb&, EditorHost&) -> std::unique_ptr<QWidget> {
        log.push_back(std::string(name) + ".new");
        return std::make_unique<FakeEditor>(name, log);
    };
}

// Each fake dialog returns true, so the caller carries on as if the dialog completed.
DialogRunner Dialog(const char* name, CallLog& log) {
    return [name, &log](TfMaindb&, QWidget*) {
        log.emplace_back(name);
        return true;
    };
}

} // namespace

TfWindows FakeWindows(CallLog& log) {
    TfWindows w;
    w.ChannelGrid = Editor("grid", log);
    w.ChannelEdit = Editor("edit", log);
    w.RadioInformation = Editor("info", log);
    w.Password = Editor("password", log);
    w.FunctionSetting = Editor("function", log);
    w.Print = Dialog("print", log);
    w.PrintPreview = Dialog("preview", log);
    w.TestFrequency = Dialog("testfrequency", log);
    w.EmbeddedMessage = Dialog("message", log);
    w.ReadRadio = Dialog("read", log);
    w.WriteRadio = Dialog("write", log);
    w.VerifyRadio = Dialog("verify", log);
    w.TestOnline = Dialog("testonline", log);
    w.SetPort = Dialog("port", log);
    w.SetLanguage = Dialog("language", log);
    return w;
}

TfWindows LiveEditors(CallLog& log) {
    TfWindows w = FakeWindows(log);
    const TfWindows real = DefaultWindows();
    w.ChannelGrid = real.ChannelGrid;
    w.ChannelEdit = real.ChannelEdit;
    w.RadioInformation = real.RadioInformation;
    w.Password = real.Password;
    w.FunctionSetting = real.FunctionSetting;
    return w;
}
