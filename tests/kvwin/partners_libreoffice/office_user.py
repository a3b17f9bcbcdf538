#!/usr/bin/python3
"""What the user does in the partner office for the link tests, over the office's own UNO pipe: in the
window of an open document, select a cell of a sheet (or put the cursor at the end of a text), and
choose a command of the menus, which the office dispatches in that window as it does a menu click.

  office_user.py PIPE DOCUMENT CELL COMMAND_URL

DOCUMENT "new text" is a text document made new (File > New), never saved.
CELL is a cell name of the first sheet ("B3"), or "" for a text. Writes one line a step:
"menu yes" or "menu no" (the command stands in the document's Edit menu), then "dispatched" or
"error TEXT".
"""
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def main():
    pipe, document, cell, command = sys.argv[1:5]
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 30
    while True:
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            if time.monotonic() > deadline:
                print("error no office on the pipe")
                return 1
            time.sleep(0.2)
    smgr = ctx.ServiceManager
    desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = None
    if document == "new text":
        # File > New > Text Document: a letter never saved.
        doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
    else:
        url = uno.systemPathToFileUrl(document)
        comps = desktop.getComponents().createEnumeration()
        while comps.hasMoreElements():
            c = comps.nextElement()
            if hasattr(c, "getURL") and c.getURL() == url:
                doc = c
    if doc is None:
        print("error the document is not open")
        return 1
    controller = doc.getCurrentController()
    frame = controller.getFrame()
    if cell:
        controller.select(doc.getSheets().getByIndex(0).getCellRangeByName(cell))
    else:
        controller.getViewCursor().gotoEnd(False)
    # The Edit menu of the document's kind, as the office shows it.
    module = "com.sun.star.sheet.SpreadsheetDocument" if cell else "com.sun.star.text.TextDocument"
    manager = smgr.createInstanceWithContext("com.sun.star.ui.ModuleUIConfigurationManagerSupplier",
                                             ctx).getUIConfigurationManager(module)
    bar = manager.getSettings("private:resource/menubar/menubar", False)
    found = False
    for i in range(bar.getCount()):
        entry = {p.Name: p.Value for p in bar.getByIndex(i)}
        if entry.get("CommandURL") != ".uno:EditMenu":
            continue
        items = entry.get("ItemDescriptorContainer")
        for j in range(items.getCount()):
            if {p.Name: p.Value for p in items.getByIndex(j)}.get("CommandURL") == command:
                found = True
    print("menu yes" if found else "menu no")
    sys.stdout.flush()
    helper = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
    helper.executeDispatch(frame, command, "", 0, ())
    print("dispatched")
    return 0


if __name__ == "__main__":
    sys.exit(main())
