// DigestNoting: whether an open and a save into the held file note the digests of what they read
// and wrote.
#pragma once

// The digests noted with the project: at an open, of the records read and of the host elements
// made of them; after a save into the held file, of the records written. The add-on always notes
// them; only a build of the add-on for the benchmark of the open and the held save (bench/) turns
// them off, to weigh what they cost.
struct CXDigestNoting {
    bool atOpen = true;
    bool afterSave = true;
};

CXDigestNoting& DigestNoting();
