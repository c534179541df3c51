/*
 * Joins path parts without checking for a separator already there, so "a/" and "b" give "a//b";
 * LangFolder relies on this join.
 */
#include "core/language/PathHelper.h"

#include "platform/engine/Application.h"

namespace Com::Ombrix::Helper {

std::string PathHelper::LangFolder() { return Combine(Engine::Application::DataPath(), LangFolderName); }

std::string PathHelper::Combine(std::string_view path1, std::string_view path2) {
    std::string path;
    path.reserve(path1.size() + 1 + path2.size());
    path.append(path1).append("/").append(path2);
    return path;
}

} // namespace Com::Ombrix::Helper
