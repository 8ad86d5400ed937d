#include "app/Commands.h"

#include <algorithm>

const std::vector<CommandEntry> &commandTable()
{
    using C = Command;
    static const std::vector<CommandEntry> table = {
        {C::open, "open", "Открыть сцену…", {"Ctrl+O"}, false, false, Where::everywhere},
        {C::save, "save", "Сохранить сцену…", {"Ctrl+S"}, false, false, Where::everywhere},
        {C::examples, "examples", "Примеры", {}, false, false, Where::everywhere},
        {C::savePicture,
         "savePicture",
         "Сохранить рисунок…",
         {"Ctrl+E"},
         false,
         true,
         Where::everywhere},
        {C::savePictureSvg,
         "savePictureSvg",
         "Сохранить рисунок SVG…",
         {},
         false,
         false,
         Where::everywhere},
        {C::copyPicture,
         "copyPicture",
         "Копировать рисунок",
         {"Ctrl+C"},
         false,
         false,
         Where::everywhere},
        {C::print, "print", "Печать…", {"Ctrl+P"}, false, false, Where::everywhere},
        // Undo and redo close a step still open themselves: they are no step.
        {C::undo, "undo", "Отменить", {"Ctrl+Z"}, false, true, Where::everywhere},
        {C::redo, "redo", "Повторить", {"Ctrl+Shift+Z", "Ctrl+Y"}, false, false, Where::everywhere},
        // What "строй" draws besides its walk: all off at every start, none saved.
        {C::precise, "precise", "Точные линии", {"Ctrl+L"}, true, true, Where::everywhere},
        {C::fieldLines, "fieldLines", "Силовые линии", {"Ctrl+F"}, true, false, Where::everywhere},
        {C::map, "map", "Карта потенциала", {"Ctrl+M"}, true, false, Where::everywhere},
        {C::family,
         "family",
         "Семейство эквипотенциалей",
         {"Ctrl+D"},
         true,
         false,
         Where::everywhere},
        {C::arrows, "arrows", "Стрелки поля", {"Ctrl+G"}, true, false, Where::everywhere},
        // For a lesson on a projector.
        {C::fullScreen, "fullScreen", "Во весь экран", {"F11"}, true, true, Where::desktop},
        {C::follow, "follow", "Следить за зарядами", {"Ctrl+R"}, true, false, Where::desktop},
        {C::probe, "probe", "Зонд", {"Ctrl+I"}, true, true, Where::everywhere},
    };
    return table;
}

const CommandEntry &commandEntry(Command id)
{
    const std::vector<CommandEntry> &t = commandTable();
    return *std::find_if(t.begin(), t.end(), [id](const CommandEntry &e) { return e.id == id; });
}
