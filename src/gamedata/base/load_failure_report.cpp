/*
 * Reports a data file that failed to load through LogErrorBox with its shown path, the message
 * gaining a second line when NewerFileFlag is set.
 */
#include "gamedata/base/load_failure_report.h"

#include "foundation/data_record.h"
#include "foundation/paths.h"
#include "foundation/report.h"

void ReportLoadFailure(const std::string& path) {
    if (NewerFileFlag) {
        LogErrorBox("%s の読み込みに失敗しました！\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。",
                    ShownPath(path).c_str());
    } else {
        LogErrorBox("%s の読み込みに失敗しました！", ShownPath(path).c_str());
    }
}
