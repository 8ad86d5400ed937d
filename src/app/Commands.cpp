#include "app/Commands.h"

#include <algorithm>

const std::vector<CommandEntry> &commandTable()
{
    using C = Command;
    static const std::vector<CommandEntry> table = {
        {C::open, "open", "Открыть сцену…", {"Ctrl+O"}},
        {C::save, "save", "Сохранить сцену…", {"Ctrl+S"}},
        {C::examples, "examples", "Примеры"},
        {C::savePicture, "savePicture", "Сохранить рисунок…", {"Ctrl+E"}, false, true},
        {C::savePictureSvg, "savePictureSvg", "Сохранить рисунок SVG…"},
        {C::copyPicture, "copyPicture", "Копировать рисунок", {"Ctrl+C"}},
        {C::print, "print", "Печать…", {"Ctrl+P"}},
        {C::shareLink, "shareLink", "Ссылка на сцену"},
        // Undo and redo close a step still open themselves: they are no step.
        {C::undo, "undo", "Отменить", {"Ctrl+Z"}, false, true},
        {C::redo, "redo", "Повторить", {"Ctrl+Shift+Z", "Ctrl+Y"}},
        // What "строй" draws besides its walk: all off at every start, none saved.
        {C::precise, "precise", "Точные линии", {"Ctrl+L"}, true, true},
        {C::fieldLines, "fieldLines", "Силовые линии", {"Ctrl+F"}, true},
        {C::map, "map", "Карта потенциала", {"Ctrl+M"}, true},
        {C::family, "family", "Семейство эквипотенциалей", {"Ctrl+D"}, true},
        {C::arrows, "arrows", "Стрелки поля", {"Ctrl+G"}, true},
        // For a lesson on a projector.
        {C::fullScreen, "fullScreen", "Во весь экран", {"F11"}, true, true},
        {C::follow, "follow", "Следить за зарядами", {"Ctrl+R"}, true},
        {C::probe, "probe", "Зонд", {"Ctrl+I"}, true, true},
        // A grid to place charges on, off at start; a scene file keeps it.
        {C::grid, "grid", "Сетка", {"Ctrl+K"}, true},
        // A press and a drag on the background lay it; off, it is gone.
        {C::tape, "tape", "Рулетка", {"Ctrl+Shift+L"}, true},
        // Two probes that read φ at each and the difference; off, gone.
        {C::voltmeter, "voltmeter", "Вольтметр", {"Ctrl+Shift+V"}, true},
        // Each one more sensor, up to twenty.
        {C::sensor, "sensor", "Датчик поля", {"Ctrl+Shift+E"}},
        {C::removeSensors, "removeSensors", "Убрать датчики"},
    };
    return table;
}

const CommandEntry &commandEntry(Command id)
{
    const std::vector<CommandEntry> &t = commandTable();
    return *std::find_if(t.begin(), t.end(), [id](const CommandEntry &e) { return e.id == id; });
}
