// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// The file-type, menu and project-event handlers begin by recording the floating-point state and
// telling the host whether it is the full application. Every handler catches every exception:
// it shows the alert "Unidentified failure!", brings the exchange state to rest and answers
// APIERR_FAILURE (the file-type handler), 0 (menu, project events) or -1 (the module command).

// Method 1 imports the file and answers 0 (also when the import failed). Methods 4 and 5 save
// the project as IFC and answer the export's 0 or -1: method 4 (options dialog allowed) stores
// the written file (or the record's second name) with the project only when the file was
// written, and releases the IFC file either way; method 5 stores nothing and keeps the written
// file held for the next save. Any other method answers 0. A file name or path that does not fit
// the handler's buffers is refused like a failure, its alert naming the limit in bytes ("The
// file name is too long, at most 99 bytes are allowed !").
std::int32_t FileTypeHandler(const tectora::FileTypeParams* params);
// Command 1 reports the GlobalIds of the selected elements, 2 shows the options dialog, 3 runs
// the design-grid command installed (nothing before it is installed), 5 the
// project team of the project data stored with the project (nothing when none are stored;
// OK stores the team, Cancel drops the edits); other commands do nothing. Always answers 0.
std::int32_t MenuCommandHandler(const tectora::MenuParams* params);
// Makes command as the one of the menu's design-grid command.
void InstallDesignGridCommand(void (*command)());
// Events 1, 2, 32 and 64 bring the exchange state to rest; event 2 (a project opened) in a project
// that holds add-on data takes the project data from them (TakeOpenedProjectData), and event 32
// (a project closed) leaves the data stored with the project as they are
// (ReleaseExchangeState). The answer is always 0.
std::int32_t ProjectEventHandler(std::int32_t event);
// 'IFCI': imports the file handed over inside the host operation "Reading IFC 1.5.1 File";
// always answers -1.
std::int32_t ModuleCommandHandler(const tectora::FileTypeParams* params);
// Releases the held IFC file, clears the storey cache and builds the in-memory project data from
// the block stored with the project.
void TakeOpenedProjectData();
// Releases the held IFC file, writes default project data to the host, clears the storey cache
// and frees the in-memory project data.
void ResetExchangeState();
// Releases the held IFC file, clears the storey cache and frees the in-memory project data; the
// block stored with the project (its team, source file and identities) stays as it is.
void ReleaseExchangeState();
