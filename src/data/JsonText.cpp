// JsonText: jsoncpp's reader with its errors, thrown or returned, turned into a result.
#include "data/JsonText.h"

#include <exception>
#include <memory>

namespace kt_game_skyrift::JsonText {

// Runs jsoncpp's reader over a character range and folds its two ways of failing, a false return
// and an exception, into one false result with a reason. The string overload forwards here.
bool parse(const char* begin, const char* end, Json::Value& root, std::string& error) {
    root = Json::Value();
    error.clear();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = MAX_NESTING;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        if (reader->parse(begin, end, &root, &error)) return true;
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (error.empty()) error = "not JSON";
    // A reader that fails midway may already have filled part of root.
    root = Json::Value();
    return false;
}

bool parse(const std::string& text, Json::Value& root, std::string& error) {
    return parse(text.data(), text.data() + text.size(), root, error);
}

} // namespace kt_game_skyrift::JsonText
