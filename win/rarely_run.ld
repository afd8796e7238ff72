/* Linker script added to the default one for the clock: code it runs only while a dialog, a
   message box or a menu is open or the user types or drags, and code it never runs on the X
   display (the virtual desktop, the C++ runtime's text and error paths), is placed after the
   rest. The kernel maps a program's code in blocks of about 64 KB around each page it touches,
   so the code run at start and every tick is kept together on as few pages as it fills.
   A name here that no longer exists only loses its place: nothing fails. */
SECTIONS
{
  .text.rarely_run :
  {
    /* controls, dialogs and message boxes */
    *libplatform.a:button_control.cpp.o(.text .text._*)
    *libplatform.a:combo_box.cpp.o(.text .text._*)
    *libplatform.a:combo_list.cpp.o(.text .text._*)
    *libplatform.a:controls.cpp.o(.text .text._*)
    *libplatform.a:edit_control.cpp.o(.text .text._*)
    *libplatform.a:static_control.cpp.o(.text .text._*)
    *libplatform.a:dialog_items.cpp.o(.text .text._*)
    *libplatform.a:dialog_keys.cpp.o(.text .text._*)
    *libplatform.a:dialogs.cpp.o(.text .text._*)
    *libplatform.a:message_box.cpp.o(.text .text._*)
    *libplatform.a:message_box_layout.cpp.o(.text .text._*)
    *libplatform.a:button_painter.cpp.o(.text .text._*)
    *libplatform.a:caption_painter.cpp.o(.text .text._*)
    *libplatform.a:icon_painter.cpp.o(.text .text._*)
    *libplatform.a:mnemonic_text.cpp.o(.text .text._*)
    *libplatform.a:text_lines.cpp.o(.text .text._*)
    *libplatform.a:text_layout.cpp.o(.text .text._*)
    *configdlg.cpp.o(.text .text._*)
    /* menus shown, typing and dragging */
    *libplatform.a:menu_tracker.cpp.o(.text .text._*)
    *libplatform.a:popup_menu_layout.cpp.o(.text .text._*)
    *libplatform.a:popup_surfaces.cpp.o(.text .text._*)
    *libplatform.a:input.cpp.o(.text .text._*)
    *libplatform.a:input_state.cpp.o(.text .text._*)
    *libplatform.a:input_grab.cpp.o(.text .text._*)
    *libplatform.a:move_tracker.cpp.o(.text .text._*)
    /* the virtual desktop, and the C++ runtime's demangler, string and error paths, unwinder */
    *libplatform_virtual.a:*(.text .text._*)
    *libstdc++.a:cp-demangle.o(.text .text.*)
    *libstdc++.a:cow-string-inst.o(.text .text._*)
    *libstdc++.a:string-inst.o(.text .text._*)
    *libstdc++.a:cow-stdexcept.o(.text .text._*)
    *libstdc++.a:random.o(.text .text._*)
    *libstdc++.a:hashtable_c++0x.o(.text .text._*)
    *libstdc++.a:pbase_type_info.o(.text .text._*)
    *libstdc++.a:eh_personality.o(.text .text._*)
    *libgcc_eh.a:*(.text .text._*)
    /* what the compiler found unlikely to run, everywhere */
    *(.text.unlikely .text.*_unlikely .text.unlikely.*)
  }
}
INSERT AFTER .text;
