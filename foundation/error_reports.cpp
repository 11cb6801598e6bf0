/*
 * Implements two reporters and the free functions that route reports to whichever reporter is
 * current. The collecting reporter appends each error list and message to vectors. The stream
 * reporter writes each line to a stream and to an optional log. The current reporter is a pointer
 * kept in a function-local static, and while it is null a stream reporter without a log is used.
 * Game messages and next-campaign questions go to stored handlers and are dropped while none is
 * set.
 */
#include "foundation/error_reports.h"

#include <utility>

namespace vantorex {

void TCollecting_Error_Reporter::Display_Error_List(const std::string& header, const std::string& file_name,
                                                    const std::vector<std::string>& lines) {
    error_lists_.push_back(Error_List{header, file_name, lines});
}

void TCollecting_Error_Reporter::Show_Message_Box(const std::string& caption, const std::string& text) {
    messages_.push_back(Message{caption, text});
}

void TCollecting_Error_Reporter::Clear() {
    error_lists_.clear();
    messages_.clear();
}

TStderr_Error_Reporter::TStderr_Error_Reporter(Log log, std::FILE* out) : log_(std::move(log)), out_(out) {}

// Writes to the stream with a trailing newline when there is a stream, and passes the same line
// without the newline to the log when one is set; a null stream leaves only the log.
void TStderr_Error_Reporter::Write(const std::string& line) {
    if (out_ != nullptr) {
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fputc('\n', out_);
    }
    if (log_) log_(line);
}

void TStderr_Error_Reporter::Display_Error_List(const std::string& header, const std::string& file_name,
                                                const std::vector<std::string>& lines) {
    Write(header + file_name);
    for (const auto& line : lines) Write("  " + line);
    // Flushes once, after the header and every line are written.
    if (out_ != nullptr) std::fflush(out_);
}

void TStderr_Error_Reporter::Show_Message_Box(const std::string& caption, const std::string& text) {
    Write(caption + ": " + text);
    if (out_ != nullptr) std::fflush(out_);
}

namespace {

// Returns the static pointer by reference so that Set_Error_Reporter can overwrite it in place.
TError_Reporter*& Current_Reporter_Slot() {
    static TError_Reporter* current = nullptr;
    return current;
}

TError_Reporter& Default_Reporter() {
    static TStderr_Error_Reporter reporter;
    return reporter;
}

TGame_Message_Handler& Game_Message_Handler() {
    static TGame_Message_Handler handler;
    return handler;
}

TNext_Campaign_Handler& Next_Campaign_Handler() {
    static TNext_Campaign_Handler handler;
    return handler;
}

}  // namespace

TError_Reporter* Set_Error_Reporter(TError_Reporter* reporter) {
    TError_Reporter* previous = Current_Reporter_Slot();
    Current_Reporter_Slot() = reporter;
    return previous;
}

TError_Reporter& Current_Error_Reporter() {
    TError_Reporter* current = Current_Reporter_Slot();
    // A null pointer falls back to the default reporter, so callers always receive a usable
    // reporter.
    return current != nullptr ? *current : Default_Reporter();
}

void Display_Error_List(const std::vector<std::string>& lines, std::string_view header, std::string_view file_name) {
    // Returns before touching any reporter, so a load without errors shows or collects nothing.
    if (lines.empty()) return;
    Current_Error_Reporter().Display_Error_List(std::string(header), std::string(file_name), lines);
}

void Show_Message_Box(const std::string& caption, const std::string& text) {
    Current_Error_Reporter().Show_Message_Box(caption, text);
}

void Set_Game_Message_Handler(TGame_Message_Handler handler) { Game_Message_Handler() = std::move(handler); }

void Show_Game_Message(const std::string& caption, const std::string& text) {
    // An empty handler skips the call, so the message is dropped.
    if (Game_Message_Handler()) Game_Message_Handler()(caption, text);
}

void Set_Next_Campaign_Handler(TNext_Campaign_Handler handler) { Next_Campaign_Handler() = std::move(handler); }

void Ask_Next_Campaign(const std::string& next_campaign_name) {
    if (Next_Campaign_Handler()) Next_Campaign_Handler()(next_campaign_name);
}

}  // namespace vantorex
