#pragma once

#include <string>
#include <string_view>

// The record's fault texts (GBK), shown after the time stamp in the status line and as the
// notice of the page "学习记录". All but the damaged file leave the program without the record
// until the page "学习记录" finds it working again.
namespace lunvexa::RecordMessage {
inline constexpr std::string_view readOnly = " 学习记录或程序文件夹不可写, 暂不保存学习记录";
inline constexpr std::string_view writeFailed = " 学习记录写入失败(磁盘已满或出错), 暂不保存学习记录";
inline constexpr std::string_view failed = " 学习记录无法使用, 暂不保存学习记录";
inline constexpr std::string_view newerVersion = " 学习记录来自更新版本的程序, 暂不使用学习记录";
// A link, a folder or a device in the place of the database or of a file SQLite keeps beside it.
inline constexpr std::string_view notAFile = " 学习记录.db不是普通文件, 暂不使用学习记录";

// The damaged file was renamed aside to the name (GBK) and a new record started.
std::string damaged(std::string_view asideName);
} // namespace lunvexa::RecordMessage
