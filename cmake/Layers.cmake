# SPDX-License-Identifier: GPL-2.0-or-later
# The layers, one library each, with their sources listed: a new file is
# added here by hand, so a file that lands in the wrong folder shows in review.
# Each library links only the layers below it:
#   zeb_pc  <-  zeb_dos  <-  zeb_menu  <-  zeb_import
#                  ^--------  zeb_history
# and every layer is also linked once as a shared object that may leave no
# symbol undefined (zeb_<layer>_links), so code that calls upward fails to
# link even where its include slipped past scripts/check-layers.
set(ZEB_PC_SOURCES
    pc/clock.cpp
    pc/cp437.cpp
    pc/event_log.cpp
    pc/excerpt.cpp
    pc/headless/dumps.cpp
    pc/headless/headless_backend.cpp
    pc/headless/script_parser.cpp
    pc/host/host_clock.cpp
    pc/host/idle_wake.cpp
    pc/host/keyboard_layout.cpp
    pc/host/machine_settings.cpp
    pc/host/power_signals.cpp
    pc/host/program_wait.cpp
    pc/host/window_module.cpp
    pc/host/window_scale.cpp
    pc/input/hit_areas.cpp
    pc/input/key_table.cpp
    pc/input/pad_pointer.cpp
    pc/input/pointer_actions.cpp
    pc/input/pointer_keys.cpp
    pc/keyboard.cpp
    pc/pages.cpp
    pc/pc.cpp
    pc/pc_devices.cpp
    pc/pc_draw.cpp
    pc/pc_keyboard.cpp
    pc/pc_mouse.cpp
    pc/png.cpp
    pc/print_using.cpp
    pc/probes/fixed_probes.cpp
    pc/probes/host_info.cpp
    pc/probes/host_probes.cpp
    pc/render/damage.cpp
    pc/render/frame_composer.cpp
    pc/render/host_cursor.cpp
    pc/render/mouse_cursor.cpp
    pc/render/render.cpp
    pc/render/text_blink.cpp
    pc/render/window_view.cpp
)
set(ZEB_DOS_SOURCES
    dos/console/bright_backgrounds.cpp
    dos/console/detached_start.cpp
    dos/console/dos_keyboard_code.cpp
    dos/console/dosbox_session.cpp
    dos/console/host_processes.cpp
    dos/console/pipe_console.cpp
    dos/console/program_exec.cpp
    dos/console/program_folder.cpp
    dos/console/program_output.cpp
    dos/console/releasing_console.cpp
    dos/console/pty_session.cpp
    dos/console/silence_note.cpp
    dos/console/terminal_cells.cpp
    dos/console/terminal_colours.cpp
    dos/console/terminal_console.cpp
    dos/console/terminal_filter.cpp
    dos/console/terminal_tracker.cpp
    dos/console/terminal_keys.cpp
    dos/console/terminal_screen.cpp
    dos/console/terminal_sequences.cpp
    dos/console/terminal_view.cpp
    dos/console/type_ahead.cpp
    dos/drives/beneath.cpp
    dos/drives/dos_device.cpp
    dos/drives/dos_drives.cpp
    dos/drives/dos_error.cpp
    dos/drives/dos_wildcard.cpp
    dos/drives/drive_lock.cpp
    dos/drives/file_times.cpp
    dos/drives/folder_entries.cpp
    dos/drives/short_names.cpp
    dos/history/command_secrets.cpp
    dos/history/history_file.cpp
    dos/history/history_line.cpp
    dos/history/program_history.cpp
    dos/shell/attrib_command.cpp
    dos/shell/batch_expansion.cpp
    dos/shell/batch_language.cpp
    dos/shell/batch_line.cpp
    dos/shell/builtins.cpp
    dos/shell/clock_entry.cpp
    dos/shell/command_history.cpp
    dos/shell/command_line.cpp
    dos/shell/command_output.cpp
    dos/shell/console_lines.cpp
    dos/shell/copy_join.cpp
    dos/shell/copy_line.cpp
    dos/shell/deltree_command.cpp
    dos/shell/device_commands.cpp
    dos/shell/dir_format.cpp
    dos/shell/dir_listing.cpp
    dos/shell/doskey_command.cpp
    dos/shell/dos_programs.cpp
    dos/shell/environment.cpp
    dos/shell/failure_pause.cpp
    dos/shell/file_attributes.cpp
    dos/shell/file_bytes.cpp
    dos/shell/file_commands.cpp
    dos/shell/file_messages.cpp
    dos/shell/folder_removal.cpp
    dos/shell/host_command.cpp
    dos/shell/interpreter.cpp
    dos/shell/line_editor.cpp
    dos/shell/line_source.cpp
    dos/shell/move_command.cpp
    dos/shell/pipeline.cpp
    dos/shell/pipeline_run.cpp
    dos/shell/prompt.cpp
    dos/shell/prompt_field.cpp
    dos/shell/redirection.cpp
    dos/shell/shell_commands.cpp
    dos/shell/start_command.cpp
    dos/shell/system_commands.cpp
    dos/shell/tool_commands.cpp
    dos/shell/tools/choice_keys.cpp
    dos/shell/tools/find_tool.cpp
    dos/shell/tools/more_pager.cpp
    dos/shell/tools/sort_tool.cpp
    dos/shell/tools/tool_words.cpp
    dos/shell/tree_command.cpp
    dos/shell/xcopy_command.cpp
)
set(ZEB_MENU_SOURCES
    menu/configuration/configuration_screen.cpp
    menu/configuration/options.cpp
    menu/data/entries.cpp
    menu/data/install.cpp
    menu/data/install_staging.cpp
    menu/data/memory_file.cpp
    menu/data/menu_queries.cpp
    menu/data/record_file.cpp
    menu/hardware/hardware_screen.cpp
    menu/hardware/hardware_texts.cpp
    menu/launch/batch_file.cpp
    menu/launch/dos_shell.cpp
    menu/launch/exit_to_dos.cpp
    menu/launch/launch_program.cpp
    menu/launch/leaving.cpp
    menu/launch/turn_off_dialog.cpp
    menu/main_screen/group_lists.cpp
    menu/main_screen/main_screen.cpp
    menu/main_screen/main_targets.cpp
    menu/maintenance/click_poll.cpp
    menu/maintenance/group_commands.cpp
    menu/maintenance/maintenance_screen.cpp
    menu/maintenance/picker.cpp
    menu/maintenance/program_commands.cpp
    menu/maintenance/program_dialog.cpp
    menu/spine/commands.cpp
    menu/spine/main_loop.cpp
    menu/spine/program.cpp
    menu/spine/reentry_points.cpp
    menu/spine/start_up.cpp
    menu/widgets/clock.cpp
    menu/widgets/drawing.cpp
    menu/widgets/entry_fields.cpp
    menu/widgets/passwords.cpp
    menu/widgets/prompts.cpp
)
set(ZEB_IMPORT_SOURCES
    import/app_batch.cpp
    import/application.cpp
    import/desktop_entry.cpp
    import/desktop_exec.cpp
    import/desktop_sources.cpp
    import/import_command.cpp
    import/import_options.cpp
    import/import_plan.cpp
    import/import_write.cpp
    import/menu_name.cpp
    import/own_entry.cpp
    import/program_line.cpp
)
set(ZEB_HISTORY_SOURCES
    history/history_command.cpp
    history/history_lines.cpp
    history/history_report.cpp
    history/report_csv.cpp
    history/report_json.cpp
    history/report_table.cpp
    history/report_text.cpp
)
list(TRANSFORM ZEB_PC_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
list(TRANSFORM ZEB_DOS_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
list(TRANSFORM ZEB_MENU_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
list(TRANSFORM ZEB_IMPORT_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
list(TRANSFORM ZEB_HISTORY_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
# Every layer's sources, for builds that instrument the whole program (fuzz).
set(ZEB_SOURCES ${ZEB_PC_SOURCES} ${ZEB_DOS_SOURCES} ${ZEB_MENU_SOURCES} ${ZEB_IMPORT_SOURCES}
                ${ZEB_HISTORY_SOURCES})

# zeb_layer(<name> SOURCES ... LINKS ...): the static library <name> built
# from an object library, and its link check.
function(zeb_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name}_objects OBJECT ${LAYER_SOURCES})
  # Position-independent: the window module and the link check link them too.
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name}_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name}_objects PUBLIC ${LAYER_LINKS})
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC ${name}_objects ${LAYER_LINKS})
  # clang leaves the sanitizers' runtime out of shared objects, which can then
  # never link whole: the GCC builds (the sanitized one among them) check.
  if(ZEB_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_library(${name}_links SHARED $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name}_links PRIVATE ${LAYER_LINKS})
  target_link_options(${name}_links PRIVATE -Wl,--no-undefined)
endfunction()

find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
# libvterm: the terminal of the text page; zlib: PNG compression.
pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
zeb_layer(zeb_pc SOURCES ${ZEB_PC_SOURCES} LINKS zebglyphs ZLIB::ZLIB)
zeb_layer(zeb_dos SOURCES ${ZEB_DOS_SOURCES} LINKS zeb_pc PkgConfig::VTERM)
zeb_layer(zeb_menu SOURCES ${ZEB_MENU_SOURCES} LINKS zeb_dos)
zeb_layer(zeb_import SOURCES ${ZEB_IMPORT_SOURCES} LINKS zeb_menu)
zeb_layer(zeb_history SOURCES ${ZEB_HISTORY_SOURCES} LINKS zeb_dos)
