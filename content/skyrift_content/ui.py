"""Every interface picture the screens name: menu, map, shop, popups, HUD, settings, news, gift, wheel.

Each picture goes both into a sheet (the screens mostly ask the frame cache) and, for the
names some screen loads as a plain file, to gfx/ui (or gfx/loading) as well.
"""
import math
import cairo

from . import backgrounds, glyphs
from .draw import (FACE_BOLD, FACE_BUTTON, FACE_PLAIN, FACE_TITLE, chamfer_rect, glow_dot, hexrgb, neon_stroke,
                   radial, rounded_rect, star_path, surface, text_centered, vgrad)
from .theme import GOLD, THEMES
from .widgets import caption, coin, icon, panel, plate_button, round_button

UI = "gfx/ui"
MAIN = "mainui_1.plist"
GIFT = "dailygift.plist"
WHEEL = "wheel.plist"


def _pair(a, sheet, normal, other, w, h, label, theme, other_state="pressed", glyph=None):
    a.both(UI, sheet, normal, plate_button(w, h, label, theme, "normal", glyph))
    if other:
        a.both(UI, sheet, other, plate_button(w, h, label, theme, other_state, glyph))


def _round_pair(a, sheet, normal, other, d, glyph, theme):
    a.both(UI, sheet, normal, round_button(d, glyph, theme, "normal"))
    if other:
        a.both(UI, sheet, other, round_button(d, glyph, theme, "pressed"))


def _star_pic(d, lit):
    s, cr = surface(d, d)
    c = d / 2.0
    if lit:
        glow_dot(cr, c, c, d * 0.5, hexrgb("#ffcc33", 0.5), core=hexrgb("#ffee99", 0.6), core_frac=0.2)
    star_path(cr, c, c + d * 0.03, d * 0.44, d * 0.2)
    if lit:
        cr.set_source(vgrad(0, d, [(0, hexrgb("#fff6b0")), (0.5, hexrgb("#ffc21a")), (1, hexrgb("#c07800"))]))
    else:
        cr.set_source(vgrad(0, d, [(0, hexrgb("#5a6070")), (1, hexrgb("#2a2e38"))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.05, 0.05, 0.1, 0.9)
    cr.set_line_width(max(1.5, d / 32.0))
    cr.stroke()
    return s


def _hp_bar(w, h, top, bottom):
    s, cr = surface(w, h)
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 2)
    cr.set_source(vgrad(0, h, [(0, top), (0.5, bottom), (1, tuple(c * 0.6 for c in bottom[:3]) + (1,))]))
    cr.fill_preserve()
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.set_line_width(1)
    cr.stroke()
    return s


def _game_panel(w=480, h=84):
    s, cr = surface(w, h)
    chamfer_rect(cr, 2, -20, w - 4, h + 18, 22)
    cr.set_source(vgrad(0, h, [(0, hexrgb("#0a1634", 0.95)), (1, hexrgb("#13285a", 0.92))]))
    cr.fill()
    neon_stroke(cr, lambda c: chamfer_rect(c, 2, -20, w - 4, h + 18, 22), hexrgb("#38e8ff"), 2, glow=2)
    py = h / 2.0
    for cx, col in ((w / 2 - w / 4 + 12, hexrgb("#5dffa8")), (w / 2 + w / 4 - 11, hexrgb("#ff5f7a"))):
        rounded_rect(cr, cx - 57, py - 9, 114, 18, 4)
        cr.set_source_rgba(0, 0, 0, 0.65)
        cr.fill_preserve()
        cr.set_source_rgba(col[0], col[1], col[2], 0.6)
        cr.set_line_width(1)
        cr.stroke()
    chamfer_rect(cr, w / 2 - 38, py - 18, 76, 36, 8)
    cr.set_source_rgba(0, 0, 0, 0.5)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 0.7)
    cr.stroke()
    return s


def _socket(d):
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c - 2, 0, 2 * math.pi)
    cr.set_source(radial(c, c, c, [(0, hexrgb("#183060")), (1, hexrgb("#050a18"))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 1)
    cr.set_line_width(2.5)
    cr.stroke()
    for i in range(4):
        a = i * math.pi / 2 + math.pi / 4
        cr.arc(c, c, c - 5, a - 0.3, a + 0.3)
        cr.set_source_rgba(0.22, 0.9, 1, 0.5)
        cr.set_line_width(2)
        cr.stroke()
    return s


def _info_panel(w=150, h=74):
    s, cr = surface(w, h)
    rounded_rect(cr, 2, 2, w - 4, h - 4, 8)
    cr.set_source_rgba(0.02, 0.05, 0.14, 0.8)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 0.6)
    cr.set_line_width(1.5)
    cr.stroke()
    for text, y in (("TIME", 10), ("GOLD", 36), ("BONUS", 63)):
        text_centered(cr, text, w / 2.0, y, FACE_BUTTON, 17, hexrgb("#bfefff"), outline=(0, 0, 0, 0.7), outline_w=1)
    return s


def _level_button(d, top, bottom, rim):
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c - 1, 0, 2 * math.pi)
    cr.set_source(radial(c, c, c, [(0, rim[:3] + (0.5,)), (1, rim[:3] + (0,))]))
    cr.fill()
    cr.arc(c, c, c * 0.72, 0, 2 * math.pi)
    cr.set_source(radial(c - c * 0.25, c - c * 0.3, c, [(0, top), (1, bottom)]))
    cr.fill_preserve()
    cr.set_source_rgba(*rim)
    cr.set_line_width(2.5)
    cr.stroke()
    cr.arc(c, c, c * 0.55, math.pi * 1.1, math.pi * 1.9)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _info_circle(d):
    # A halo around the selected level button: the level picture sits in its
    # middle, the three stars on its lower rim, the level's name and best time
    # float beside it on the upper right.
    s, cr = surface(d, d)
    c = d / 2.0
    r = c - 3
    cr.arc(c, c, r, 0, 2 * math.pi)
    cr.set_source(radial(c, c, r, [(0, hexrgb("#0a1a3c", 0.0)), (0.55, hexrgb("#0a1a3c", 0.55)), (1, hexrgb("#06102a", 0.85))]))
    cr.fill()
    neon_stroke(cr, lambda k: k.arc(c, c, r, 0, 2 * math.pi), hexrgb("#38e6ff"), 2, glow=2)
    return s


def _ring(d, col, width=4):
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c - width - 2, 0, 2 * math.pi)
    cr.set_source(radial(c, c, c, [(0, hexrgb("#0c1c40", 0.9)), (0.8, hexrgb("#081430", 0.9)), (1, hexrgb("#000000", 0))]))
    cr.fill()
    neon_stroke(cr, lambda k: k.arc(c, c, c - width - 2, 0, 2 * math.pi), col, width, glow=2)
    for i in range(12):
        a = i * math.pi / 6
        cr.move_to(c + (c - width * 3) * math.cos(a), c + (c - width * 3) * math.sin(a))
        cr.line_to(c + (c - width * 4.5) * math.cos(a), c + (c - width * 4.5) * math.sin(a))
    cr.set_source_rgba(col[0], col[1], col[2], 0.5)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _arrow(w, h, col):
    # Points right: the tutorial's flips and turns are given for a right-pointing arrow.
    s, cr = surface(w, h)
    cr.move_to(w - 3, h / 2.0)
    cr.line_to(w * 0.55, 3)
    cr.line_to(w * 0.55, h * 0.34)
    cr.line_to(3, h * 0.34)
    cr.line_to(3, h * 0.66)
    cr.line_to(w * 0.55, h * 0.66)
    cr.line_to(w * 0.55, h - 3)
    cr.close_path()
    cr.set_source(vgrad(0, h, [(0, col), (1, tuple(c * 0.55 for c in col[:3]) + (1,))]))
    cr.fill_preserve()
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _side_arrow(w, h, theme, state):
    s, cr = surface(w, h)
    t = THEMES[theme]
    if state == "pressed":
        from .theme import pressed
        t = pressed(t)
    cr.move_to(6, 6)
    cr.line_to(w - 6, h / 2.0)
    cr.line_to(6, h - 6)
    cr.line_to(w * 0.35, h / 2.0)
    cr.close_path()
    cr.set_source(vgrad(0, h, [(0, t["top"]), (1, t["bottom"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*t["rim"])
    cr.set_line_width(2)
    cr.stroke()
    return s


def _bubble(w, h, text):
    s, cr = surface(w, h)
    rounded_rect(cr, 2, 2, w - 4, h - 14, 10)
    cr.move_to(24, h - 13)
    cr.line_to(18, h - 2)
    cr.line_to(38, h - 13)
    cr.set_source_rgba(1, 0.97, 0.85, 0.96)
    cr.fill_preserve()
    cr.set_source_rgba(1, 0.7, 0.2, 1)
    cr.set_line_width(2)
    cr.stroke()
    text_centered(cr, text, w / 2.0, (h - 12) / 2.0, FACE_BUTTON, 15, hexrgb("#2a1400"), max_w=w - 16)
    return s


def _checkbox(d, checked):
    s, cr = surface(d, d)
    rounded_rect(cr, 3, 3, d - 6, d - 6, 6)
    cr.set_source_rgba(0.03, 0.07, 0.18, 1)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 1)
    cr.set_line_width(2.5)
    cr.stroke()
    if checked:
        glyphs.check(cr, d / 2.0, d / 2.0, d, hexrgb("#5dffa8"))
    return s


def _badge(w, h, text, col):
    s, cr = surface(w, h)
    rounded_rect(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1)
    cr.set_source_rgba(*col)
    cr.fill_preserve()
    cr.set_source_rgba(1, 1, 1, 1)
    cr.set_line_width(1.5)
    cr.stroke()
    text_centered(cr, text, w / 2.0, h / 2.0, FACE_BOLD, h * 0.62, hexrgb("#ffffff"))
    return s


def _guide(w, h, kind):
    s, cr = surface(w, h)
    rounded_rect(cr, 2, 2, w - 4, h - 4, 12)
    cr.set_source_rgba(0.03, 0.07, 0.18, 0.88)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 0.9)
    cr.set_line_width(2)
    cr.stroke()
    from .crafts import craft_picture, dead_point
    ship = craft_picture(1, 1, 0)
    sx, sy = w / 2.0 - ship.get_width() / 2.0, h / 2.0 - ship.get_height() / 2.0 + 8
    if kind == 1:
        for dx in (-90, 90):
            cr.save()
            cr.translate(dx, 0)
            cr.set_source_surface(ship, sx, sy)
            cr.paint_with_alpha(0.25)
            cr.restore()
        cr.set_source_surface(ship, sx, sy)
        cr.paint()
        for d in (-1, 1):
            cr.move_to(w / 2.0 + d * 45, h / 2.0 + 10)
            cr.line_to(w / 2.0 + d * 75, h / 2.0 + 10)
            cr.set_source_rgba(1, 0.85, 0.2, 1)
            cr.set_line_width(4)
            cr.stroke()
            cr.move_to(w / 2.0 + d * 85, h / 2.0 + 10)
            cr.line_to(w / 2.0 + d * 72, h / 2.0 + 2)
            cr.line_to(w / 2.0 + d * 72, h / 2.0 + 18)
            cr.close_path()
            cr.fill()
        # fingertip
        cr.arc(w / 2.0 + 4, h / 2.0 + 46, 12, 0, 2 * math.pi)
        cr.set_source_rgba(1, 0.85, 0.7, 0.9)
        cr.fill()
    else:
        cr.set_source_surface(ship, sx, sy)
        cr.paint()
        # the same red point the craft carries, circled where it sits on the hull
        px, py = dead_point(1, 1)
        dx, dy = sx + px, sy + py
        cr.arc(dx, dy, 11, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 1, 0.9)
        cr.set_line_width(2)
        cr.stroke()
        cr.move_to(dx + 11, dy)
        cr.line_to(dx + 34, dy - 14)
        cr.stroke()
        for i, (bx, by) in enumerate(((60, 30), (90, 60), (w - 70, 40), (w - 100, 95), (70, 100))):
            glow_dot(cr, bx, by, 9, hexrgb("#ff4fd8"))
    return s


def build(a):
    # ---- menu, login and common buttons
    a.file("gfx/ui", "menu_bg.png", _menu_bg())
    a.frame(UI, MAIN, "menu_bg.png", _menu_bg())
    _pair(a, MAIN, "btn_start_normal.png", "btn_start_clicked.png", 220, 70, "START", "green")
    _pair(a, MAIN, "start_button_normal_2.png", "start_button_clicked_2.png", 200, 64, "START", "green")
    _pair(a, MAIN, "btn_leaderboad_normal.png", "btn_leaderboad_clicked.png", 220, 58, "RANKING", "blue", glyph="trophy")
    _round_pair(a, MAIN, "music_on.png", None, 56, "note", "cyan")
    a.both(UI, MAIN, "music_off.png", round_button(56, _compose(glyphs.note, glyphs.slash), "gray"))
    _round_pair(a, MAIN, "sound_on.png", None, 56, "speaker", "cyan")
    a.both(UI, MAIN, "sound_off.png", round_button(56, _compose(glyphs.speaker, glyphs.slash), "gray"))
    _round_pair(a, MAIN, "setting.png", None, 56, "gear", "cyan")
    a.both(UI, MAIN, "fb.png", round_button(46, glyphs.letter("f"), "blue"))
    a.both(UI, MAIN, "google.png", round_button(46, glyphs.letter("G+"), "red"))
    a.both(UI, MAIN, "yappa.png", round_button(46, glyphs.letter("Y"), "orange"))
    a.both(UI, MAIN, "pexa.png", round_button(64, glyphs.letter("P"), "magenta"))
    _pair(a, MAIN, "playasguest_normal.png", "playasguest_clicked.png", 240, 56, "PLAY AS GUEST", "cyan")
    a.both(UI, MAIN, "loginby.png", caption(160, 22, "LOG IN WITH", size=17))
    a.both(UI, MAIN, "playasguest.png", caption(220, 24, "OR PLAY AS GUEST", size=17))
    _pair(a, MAIN, "reconnect_normal.png", "reconnect_click.png", 240, 56, "RECONNECT", "green")
    a.file("gfx/loading", "loading_bg.png", backgrounds.space(480, 800, 901, palette=0, brightness=1.1, grid=True))
    a.file("gfx/loading", "loading_bar_back.png", _bar_back(360, 28))
    a.file("gfx/loading", "loading_bar_front.png", _bar_front(352, 20))
    # the nine-slice frame form of loading_bg (caps 127/23, centre 207 x 47)
    a.frame(UI, MAIN, "loading_bg.png", panel(461, 93, corner=16))
    _pair(a, MAIN, "ok_normal.png", None, 130, 52, "OK", "green")
    _pair(a, MAIN, "no_normal.png", None, 130, 52, "NO", "magenta")
    _pair(a, MAIN, "retry_normal.png", "retry_clicked.png", 150, 52, "RETRY", "green")
    _round_pair(a, MAIN, "close_bt_normal.png", "close_bt_pressed.png", 48, "cross", "magenta")
    a.both(UI, MAIN, "popup_bg.png", panel(356, 258, corner=10))
    a.both(UI, MAIN, "i_icon.png", round_button(56, glyphs.info, "blue"))
    a.both(UI, MAIN, "lock.png", icon(96, glyphs.lock, hexrgb("#ffd23f"), back=hexrgb("#050a18", 0.8)))
    a.both(UI, MAIN, "invite_tip.png", _bubble(200, 62, "Invite friends for gold!"))
    a.both(UI, MAIN, "invite_friends_button.png", round_button(60, glyphs.people, "blue"))
    a.both(UI, MAIN, "no_avatar.png", icon(80, glyphs.person, hexrgb("#9fdcff"), back=hexrgb("#1b3460")))
    a.both(UI, MAIN, "avatar_mask.png", _avatar_mask(80))
    a.both(UI, MAIN, "avatar_frame.png", _avatar_frame(88, hexrgb("#38e8ff"), width=3))
    # ---- game screen and HUD
    a.both(UI, MAIN, "craft_hp_bar.png", _hp_bar(110, 12, hexrgb("#b8ffd8"), hexrgb("#1ed27a")))
    a.both(UI, MAIN, "boss_hp_bar.png", _hp_bar(108, 12, hexrgb("#ffc0c8"), hexrgb("#ff2a55")))
    a.both(UI, MAIN, "game_panel.png", _game_panel())
    a.both(UI, MAIN, "craft_icon_bg.png", _socket(64))
    a.both(UI, MAIN, "gold.png", coin(41, 36))
    a.both(UI, MAIN, "pause.png", caption(260, 60, "PAUSED"))
    _round_pair(a, MAIN, "btn_pause_normal.png", "btn_pause_clicked.png", 52, "pause", "cyan")
    _pair(a, MAIN, "btn_resume_normal.png", "btn_resume_clicked.png", 210, 60, "RESUME", "green", glyph="play")
    _pair(a, MAIN, "btn_exit_normal.png", "btn_exit_clicked.png", 210, 60, "EXIT", "magenta", glyph="cross")
    # ---- result popup
    a.both(UI, MAIN, "popup_win_bg.png", panel(419, 506, rim=hexrgb("#ffd23f"), corner=30))
    a.both(UI, MAIN, "popup_lose_bg.png", panel(418, 425, rim=hexrgb("#ff5fb4"), corner=40))
    a.both(UI, MAIN, "popup_win_info.png", _info_panel())
    a.both(UI, MAIN, "text_complete.png", caption(360, 56, "LEVEL COMPLETE", fill=hexrgb("#ffe27a"), rim=hexrgb("#ffb020")))
    a.both(UI, MAIN, "text_failed.png", caption(360, 56, "MISSION FAILED", fill=hexrgb("#ff9ac8"), rim=hexrgb("#ff3070")))
    a.both(UI, MAIN, "text_share.png", caption(260, 28, "SHARE YOUR VICTORY", size=19))
    a.both(UI, MAIN, "star_yellow.png", _star_pic(64, True))
    a.both(UI, MAIN, "star_gray.png", _star_pic(64, False))
    _pair(a, MAIN, "btn_replay_normal.png", "btn_replay_pressed.png", 110, 54, "REPLAY", "cyan")
    _pair(a, MAIN, "btn_next_normal.png", "btn_next_pressed.png", 110, 54, "NEXT", "green")
    _pair(a, MAIN, "btn_exit_2_normal.png", "btn_exit_2_pressed.png", 110, 54, "EXIT", "magenta")
    _pair(a, MAIN, "btn_share_fb_normal.png", "btn_share_fb_clicked.png", 150, 44, "SHARE", "blue", glyph=glyphs.letter("f"))
    _pair(a, MAIN, "btn_share_google_normal.png", "btn_share_google_clicked.png", 150, 44, "SHARE", "red", glyph=glyphs.letter("G"))
    _pair(a, MAIN, "btn_share_yappa_normal.png", "btn_share_yappa_clicked.png", 150, 44, "SHARE", "orange", glyph=glyphs.letter("Y"))
    # ---- tutorial
    a.both(UI, MAIN, "guide1.png", _guide(300, 140, 1))
    a.both(UI, MAIN, "guide2.png", _guide(300, 140, 2))
    a.both(UI, MAIN, "red_arrow.png", _arrow(80, 50, hexrgb("#ff3a3a")))
    _pair(a, MAIN, "skip_button_normal.png", "skip_button_clicked.png", 90, 36, "SKIP", "orange")
    _pair(a, MAIN, "quit_tutor_button_normal.png", None, 170, 48, "SKIP TUTORIAL", "orange")
    # ---- settings
    a.both(UI, MAIN, "setting/setting_bg.png", panel(357, 345, corner=10))
    a.both(UI, MAIN, "setting/music.png", caption(120, 28, "MUSIC", size=22))
    a.both(UI, MAIN, "setting/sound.png", caption(120, 28, "SOUND", size=22))
    a.both(UI, MAIN, "setting/checked.png", _checkbox(30, True))
    a.both(UI, MAIN, "setting/uncheck.png", _checkbox(30, False))
    _pair(a, MAIN, "setting/btn_logout_normal.png", "setting/btn_logout_clicked.png", 150, 40, "LOG OUT", "magenta")
    for kind, theme, text in (("facebook", "blue", "f"), ("google", "red", "G"), ("yappa", "orange", "Y")):
        a.both(UI, MAIN, "setting/small_%s.png" % kind, round_button(26, glyphs.letter(text), theme))
    # ---- news
    a.both(UI, MAIN, "message/message_popup_bg.png", panel(360, 393, corner=14))
    a.both(UI, MAIN, "message/message_line_bg.png", _line_bg(319, 54))
    a.both(UI, MAIN, "message/message_btn.png", round_button(56, glyphs.mail, "cyan"))
    a.both(UI, MAIN, "message/new_icon.png", _badge(36, 18, "NEW", hexrgb("#ff2a55")))
    _round_pair(a, MAIN, "message/btn_close_normal.png", "message/btn_close_clicked.png", 44, "cross", "magenta")
    # ---- map
    a.both(UI, MAIN, "map/menu_bg.png", _menu_column(60, 215))
    a.both(UI, MAIN, "map/lv_white.png", _level_button(60, hexrgb("#8a90a0"), hexrgb("#2a2e3a"), hexrgb("#d0d8e8")))
    a.both(UI, MAIN, "map/lv_green.png", _level_button(60, hexrgb("#7dffb8"), hexrgb("#0a6a3a"), hexrgb("#5dffa8")))
    a.both(UI, MAIN, "map/lv_yellow.png", _level_button(60, hexrgb("#fff0a0"), hexrgb("#c07a00"), hexrgb("#ffd23f")))
    a.both(UI, MAIN, "map/star1.png", _star_pic(28, True))
    a.both(UI, MAIN, "map/star2.png", _star_pic(28, False))
    a.both(UI, MAIN, "map/circle1.png", _info_circle(104))
    a.both(UI, MAIN, "map/circle2.png", _ring(90, hexrgb("#ffd23f"), width=3))
    a.both(UI, MAIN, "claim.png", _badge(44, 26, "!", hexrgb("#ff8a00")))
    _round_pair(a, MAIN, "map/gear.png", None, 56, "gear", "cyan")
    _round_pair(a, MAIN, "map/back_normal.png", "map/back_pressed.png", 50, "back", "magenta")
    _round_pair(a, MAIN, "map/inven_normal.png", "map/inven_pressed.png", 50, "box", "blue")
    _round_pair(a, MAIN, "map/shop_normal.png", "map/shop_pressed.png", 50, "cart", "orange")
    a.both(UI, MAIN, "map/btnNext_normal.png", _side_arrow(44, 84, "cyan", "normal"))
    a.both(UI, MAIN, "map/btnNext_pressed.png", _side_arrow(44, 84, "cyan", "pressed"))
    a.both(UI, MAIN, "button gift1.png", round_button(50, glyphs.gift, "orange"))
    a.both(UI, MAIN, "button gift2.png", round_button(50, glyphs.gift, "orange", "pressed"))
    a.both(UI, MAIN, "button wheel1.png", round_button(50, glyphs.wheel, "magenta"))
    a.both(UI, MAIN, "button wheel2.png", round_button(50, glyphs.wheel, "magenta", "pressed"))
    # ---- shop and inventory
    a.both(UI, MAIN, "bg_shop.png", backgrounds.space(480, 800, 771, palette=0, brightness=0.8, grid=True))
    a.both(UI, MAIN, "frame.png", panel(409, 617, corner=18))
    a.both(UI, MAIN, "circle.png", _ring(170, hexrgb("#38e8ff")))
    a.both(UI, MAIN, "logo.png", _logo(200, 70))
    a.both(UI, MAIN, "ico_money.png", coin(40, 40))
    a.both(UI, MAIN, "ico_shop.png", icon(48, glyphs.cart, hexrgb("#ffc04d")))
    a.both(UI, MAIN, "ico_inventory.png", icon(48, glyphs.box, hexrgb("#8fb0ff")))
    for key, label in (("ship", "SHIPS"), ("bullet", "BULLETS")):
        a.both(UI, MAIN, "ico_%s_normal.png" % key, plate_button(130, 48, label, "cyan", "normal"))
        # The shop and the inventory show the inactive tab with the "click" picture.
        a.both(UI, MAIN, "ico_%s_click.png" % key, plate_button(130, 48, label, "cyan", "disabled"))
        a.both(UI, MAIN, "ico_%s_disable.png" % key, plate_button(130, 48, label, "cyan", "pressed"))
    a.both(UI, MAIN, "ico_buy_normal.png", plate_button(110, 46, "BUY", "green", "normal"))
    a.both(UI, MAIN, "ico_buy_click.png", plate_button(110, 46, "BUY", "green", "pressed"))
    a.both(UI, MAIN, "ico_buy_disable.png", plate_button(110, 46, "OWNED", "green", "disabled"))
    _pair(a, MAIN, "ico_equip_normal.png", "ico_equip_click.png", 110, 46, "EQUIP", "blue")
    # The word sits in the upper half: the price and its coin go in the lower one.
    for name, state in (("ico_upgrade_normal.png", "normal"), ("ico_upgrade_click.png", "pressed")):
        a.both(UI, MAIN, name, plate_button(140, 56, "UPGRADE", "orange", state, label_at=0.33, label_size=0.3))
    a.both(UI, MAIN, "ico_previous_normal.png", _flip(_side_arrow(40, 64, "cyan", "normal")))
    a.both(UI, MAIN, "ico_previous_click.png", _flip(_side_arrow(40, 64, "cyan", "pressed")))
    a.both(UI, MAIN, "ico_next_normal.png", _side_arrow(40, 64, "cyan", "normal"))
    a.both(UI, MAIN, "ico_next_click.png", _side_arrow(40, 64, "cyan", "pressed"))
    _pair(a, MAIN, "ico_back_normal.png", "ico_back_click.png", 90, 38, "BACK", "magenta", glyph="back")
    a.both(UI, MAIN, "upgrade_money_icon.png", coin(26, 24))
    # ---- daily gift
    a.both(UI, WHEEL, "backgroundWheel.png", _wheel_bg())
    a.both(UI, GIFT, "daylygift.png", caption(320, 60, "DAILY GIFT", fill=hexrgb("#ffe27a"), rim=hexrgb("#ffb020")))
    a.both(UI, GIFT, "back.png", panel(440, 300, rim=hexrgb("#ffc04d"), corner=18))
    a.both(UI, GIFT, "arrow.png", _small_arrow(22, 22))
    _pair(a, GIFT, "receive.png", "receive1.png", 180, 56, "RECEIVE", "green")
    for d in range(1, 8):
        a.both(UI, GIFT, "day%d.png" % d, _day_icon(64, d))
    a.both(UI, GIFT, "sighv.png", icon(30, glyphs.check, hexrgb("#5dffa8"), back=hexrgb("#05301a", 0.9)))
    a.both(UI, GIFT, "backicon1.png", _tile(86, hexrgb("#ffc04d")))
    a.both(UI, GIFT, "backicon2.png", _tile(86, hexrgb("#5dffa8")))
    a.both(UI, GIFT, "backicon3.png", _tile(86, hexrgb("#6a7080")))
    # ---- wheel of fortune
    a.both(UI, WHEEL, "wheeltext.png", caption(300, 34, "LUCKY WHEEL", fill=hexrgb("#ffb0f0"), rim=hexrgb("#ff5fd8")))
    a.both(UI, WHEEL, "wheels.png", _wheel(380))
    a.both(UI, WHEEL, "spinn.png", _spin_hub(126, 170, "normal"))
    a.both(UI, WHEEL, "spin1.png", _spin_hub(126, 170, "pressed"))


def _compose(*fns):
    def paint(cr, cx, cy, s, col):
        for f in fns:
            f(cr, cx, cy, s, col)
    return paint


def _flip(src):
    w, h = src.get_width(), src.get_height()
    s, cr = surface(w, h)
    cr.translate(w, 0)
    cr.scale(-1, 1)
    cr.set_source_surface(src, 0, 0)
    cr.paint()
    return s


def _menu_bg():
    s = backgrounds.space(480, 800, 4242, palette=0, brightness=1.2, stars=320,
                          planet=(400, 650, 120, hexrgb("#4a7ad0")))
    cr = __import__("cairo").Context(s)
    logo = _logo(420, 130)
    cr.set_source_surface(logo, 30, 120)
    cr.paint()
    return s


def _logo(w, h):
    s, cr = surface(w, h)
    for i, a in ((10, 0.08), (6, 0.14), (3, 0.3)):
        text_centered(cr, "SKY RIFT", w / 2.0, h * 0.45, FACE_TITLE, h * 0.55, (0, 0, 0, 0), outline=(0.2, 0.9, 1, a),
                      outline_w=i, max_w=w - 20)
    text_centered(cr, "SKY RIFT", w / 2.0, h * 0.45, FACE_TITLE, h * 0.55,
                  vgrad(h * 0.2, h * 0.7, [(0, hexrgb("#ffffff")), (0.5, hexrgb("#8ff4ff")), (1, hexrgb("#2a9ad0"))]),
                  outline=hexrgb("#04101f"), outline_w=1.5, max_w=w - 20)
    cr.move_to(w * 0.15, h * 0.82)
    cr.line_to(w * 0.85, h * 0.82)
    cr.set_source(vgrad(0, h, [(0, hexrgb("#ff5fb4", 0.9)), (1, hexrgb("#ff5fb4", 0.9))]))
    cr.set_line_width(2)
    cr.stroke()
    return s


def _bar_back(w, h):
    s, cr = surface(w, h)
    chamfer_rect(cr, 1, 1, w - 2, h - 2, 8)
    cr.set_source_rgba(0.02, 0.05, 0.14, 0.9)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 1)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _bar_front(w, h):
    s, cr = surface(w, h)
    chamfer_rect(cr, 0, 0, w, h, 6)
    g = __import__("cairo").LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgba(0, 0.1, 0.5, 1, 1)
    g.add_color_stop_rgba(1, 0.3, 1, 0.9, 1)
    cr.set_source(g)
    cr.fill()
    chamfer_rect(cr, 2, 2, w - 4, h * 0.4, 4)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()
    return s


def _avatar_frame(d, col, width):
    # Drawn over the player's picture, so only the ring itself is painted: the
    # inside stays clear for the picture the mask lets through.
    s, cr = surface(d, d)
    c = d / 2.0
    neon_stroke(cr, lambda k: k.arc(c, c, c - width - 2, 0, 2 * math.pi), col, width, glow=2)
    return s


def _avatar_mask(d):
    # The avatar is clipped by this picture inverted: it shows where the mask is
    # transparent (the disc) and is hidden where the mask is opaque (the corners).
    s, cr = surface(d, d)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.paint()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.arc(d / 2.0, d / 2.0, d / 2.0 - 1, 0, 2 * math.pi)
    cr.fill()
    return s


def _line_bg(w, h):
    s, cr = surface(w, h)
    rounded_rect(cr, 1, 1, w - 2, h - 2, 6)
    cr.set_source_rgba(0.06, 0.14, 0.3, 0.85)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 0.45)
    cr.set_line_width(1)
    cr.stroke()
    return s


def _menu_column(w, h):
    s, cr = surface(w, h)
    rounded_rect(cr, 2, 2, w - 4, h - 4, 14)
    cr.set_source_rgba(0.03, 0.07, 0.18, 0.9)
    cr.fill_preserve()
    cr.set_source_rgba(0.22, 0.9, 1, 0.9)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _spin_hub(w, h, state):
    # The hub over the wheel's centre with the pointer on top: the popup anchors
    # it at (0.475, 0.45), which is the hub's centre here.
    from .widgets import _theme
    t = _theme("magenta", state)
    s, cr = surface(w, h)
    cx, cy, r = w * 0.475, h * 0.55, 50
    cr.move_to(cx, 3)
    cr.line_to(cx + 20, cy - r + 8)
    cr.line_to(cx - 20, cy - r + 8)
    cr.close_path()
    cr.set_source(vgrad(0, cy, [(0, hexrgb("#fff4b0")), (1, GOLD)]))
    cr.fill_preserve()
    cr.set_source_rgba(0.2, 0.08, 0.02, 1)
    cr.set_line_width(2)
    cr.stroke()
    cr.arc(cx, cy, r + 3, 0, 2 * math.pi)
    cr.set_source(vgrad(cy - r, cy + r, [(0, hexrgb("#fff4b0")), (1, GOLD)]))
    cr.fill()
    cr.arc(cx, cy, r - 2, 0, 2 * math.pi)
    cr.set_source(radial(cx, cy - r * 0.4, r * 1.5, [(0, t["top"]), (1, t["bottom"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*t["rim"])
    cr.set_line_width(2)
    cr.stroke()
    text_centered(cr, "SPIN", cx, cy, FACE_BUTTON, 24, t["text"], outline=(0.02, 0.04, 0.1, 0.85), outline_w=1.6)
    return s


def _wheel_bg():
    s = backgrounds.space(480, 800, 5151, palette=2, brightness=1.0, stars=300)
    return s


def _small_arrow(w, h):
    s, cr = surface(w, h)
    glyphs.arrow_right(cr, w / 2.0, h / 2.0, w, hexrgb("#ffc04d"))
    return s


def _day_icon(d, day):
    s, cr = surface(d, d)
    c = d / 2.0
    from .widgets import coin as coin_pic
    k = coin_pic(int(d * 0.62), int(d * 0.55))
    for i in range(min(day, 3)):
        cr.set_source_surface(k, c - k.get_width() / 2.0 + (i - (min(day, 3) - 1) / 2.0) * 8,
                              c - k.get_height() / 2.0 - 4 - i * 3)
        cr.paint()
    text_centered(cr, "DAY %d" % day, c, d - 9, FACE_BUTTON, 14, hexrgb("#ffffff"), outline=(0, 0, 0, 0.9),
                  outline_w=1.5)
    return s


def _tile(d, col):
    s, cr = surface(d, d)
    chamfer_rect(cr, 3, 3, d - 6, d - 6, 10)
    cr.set_source(vgrad(0, d, [(0, hexrgb("#1a2e5a")), (1, hexrgb("#070e22"))]))
    cr.fill_preserve()
    cr.set_source_rgba(*col)
    cr.set_line_width(2)
    cr.stroke()
    return s


def _wheel(d):
    s, cr = surface(d, d)
    c = d / 2.0
    r = c - 6
    cols = [hexrgb("#2a4fc8"), hexrgb("#8a1858"), hexrgb("#17805a"), hexrgb("#a8560e"), hexrgb("#5a2a90")]
    for i in range(10):
        # segment i spans 36 degrees; engine angles are clockwise from the top
        a0 = math.radians(36 * i - 90)
        cr.move_to(c, c)
        cr.arc(c, c, r, a0, a0 + math.radians(36))
        cr.close_path()
        cr.set_source(radial(c, c, r, [(0, tuple(min(1, x * 1.6) for x in cols[i % 5][:3]) + (1,)), (1, cols[i % 5])]))
        cr.fill_preserve()
        cr.set_source_rgba(1, 0.85, 0.4, 0.9)
        cr.set_line_width(2)
        cr.stroke()
    neon_stroke(cr, lambda k: k.arc(c, c, r, 0, 2 * math.pi), hexrgb("#ffd23f"), 5, glow=3)
    for i in range(20):
        a = math.radians(18 * i)
        glow_dot(cr, c + (r - 3) * math.cos(a), c + (r - 3) * math.sin(a), 5, hexrgb("#fff2b0"))
    cr.arc(c, c, r * 0.16, 0, 2 * math.pi)
    cr.set_source(radial(c, c, r * 0.16, [(0, hexrgb("#fff6b0")), (1, hexrgb("#b07000"))]))
    cr.fill()
    return s
