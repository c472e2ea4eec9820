#pragma once

#include <string>
#include <string_view>

// The record's fault texts (GBK), each shown once per run after the time stamp in the status
// line. All but the damaged file leave the program without the record for the rest of the run.
namespace lunvexa::RecordMessage {
inline constexpr std::string_view readOnly = " 学习记录或程序文件夹不可写, 本次运行不保存学习记录";
inline constexpr std::string_view writeFailed = " 学习记录写入失败(磁盘已满或出错), 本次运行不再保存学习记录";
inline constexpr std::string_view failed = " 学习记录无法使用, 本次运行不再保存学习记录";
inline constexpr std::string_view newerVersion = " 学习记录来自更新版本的程序, 本次运行不使用学习记录";

// The damaged file was renamed aside to the name (GBK) and a new record started.
std::string damaged(std::string_view asideName);
} // namespace lunvexa::RecordMessage
