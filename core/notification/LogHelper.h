/*
 * Joins a log message and its stack trace under fixed headings, ending with a newline.
 */
#pragma once

#include <string>

namespace Com::Ombrix::Helper {

class LogHelper {
public:
    static std::string Format(const std::string& logString, const std::string& stackTrace) {
        return "Log String: " + logString + "\n" + "Stack Trace:\n" + stackTrace + "\n";
    }
};

} // namespace Com::Ombrix::Helper
