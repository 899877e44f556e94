// Restyles the program's message box: font, scale, colours and window icon.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace forms {
class Control;
}
class mesage_box;
class mbx;

class MsgBx {
public:
    // Styles the given form, which must outlive it.
    explicit MsgBx(mesage_box& form);
    // Takes its icon from the given folder (with a trailing separator)
    // instead of the program's own.
    MsgBx(mesage_box& form, std::string program_folder);
    ~MsgBx();

    // Applies each part that is given: a non-empty font name, a size above 5,
    // a scale above 0 other than 1, colours above 0.
    void modify(std::string_view fnt = {}, std::int16_t sz = 0, float sc = 1, std::int32_t bg_clr = 0,
                std::int32_t bu_clr = 0);
    // Each argument equal to 1 restores that part of the standard look.
    void defaults(std::int16_t fn = 1, std::int16_t sz = 1, float sc = 1, std::int16_t bg = 1, std::int16_t bu = 1);

private:
    void set_up();
    void set_font_name(std::string_view name);
    void set_font_size(float size);
    void set_scale(float s);
    void set_back_colour(std::int32_t colour);
    void set_button_colour(std::int32_t colour);
    void report_error(int number, std::string_view file_name, std::string_view procedure_name,
                      std::string_view source = {}, std::string_view description = {});

    std::string program_folder_;
    mesage_box* form_ = nullptr;
    std::array<forms::Control*, 14> controls_{};
    std::unique_ptr<mbx> reporter_;
};
