// The About box: title, version, description, the machine's memory, legal
// notice, contact and comment, all filled in when the form loads.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/system/memory_status.h"

#include <string>

class PX_about : public forms::Form {
public:
    PX_about();

    forms::Image& PicIcon;
    forms::Label& lblTitle;
    forms::Label& lblversion;
    forms::Label& lbldescript;
    forms::Label& Label3; // "System memory:"
    forms::Label& lblTotMem;
    forms::Label& Label1; // "of which"
    forms::Label& lblAvail;
    forms::Label& Label2; // "is available."
    forms::Label& lblCopyR;
    forms::Label& Label4; // "Contact:"
    forms::Label& lblMail;
    forms::Label& Label5;

    void Form_Load();
    void Form_Unload();

    // "Version 2.6.5 (1/3/6)" for the numbers 2, 6 and 5.
    static std::string version_line(int major, int minor, int revision);
    // The whole megabytes of physical memory ("512 Mb") and the share that
    // is free ("60%").
    static std::string total_memory_text(const MemoryStatus& status);
    static std::string available_text(const MemoryStatus& status);

protected:
    void on_close_button() override;
    // Escape closes the box: it has no button, and without a window manager
    // no title bar either.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // An etched line across the form: grey, with the window colour below it.
    void add_separator(int top_twips);
};
