"""Composes a few screens from the packed sheets at the positions the scenes use, so the pictures
can be judged together (sizes, overlaps, readability) before the game exists. Used by the contact
sheet."""
import cairo

from .plist_frames import read_frames

W, H = 568, 320
FX = 568 / 480  # frame positions (480 x 320) -> canvas


class Canvas:
    def __init__(self, textures, scale=1.0):
        self.textures = textures
        self.scale = scale
        self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, int(W * scale), int(H * scale))
        self.cr = cairo.Context(self.surface)
        self.cr.set_source_rgb(0, 0, 0)
        self.cr.paint()
        self.frames = {}

    def load(self, sheet):
        path = self.textures / sheet
        if not path.is_file():  # unlocalised sheets live in the English folder only
            path = self.textures.parent.parent / 'en.lproj' / 'Textures' / sheet
        if not path.is_file():
            return
        frames, texture = read_frames(path)
        surf = cairo.ImageSurface.create_from_png(str(path.parent / texture))
        for name, rect in frames.items():
            self.frames[name] = (surf, rect)

    def sprite(self, name, x, y, anchor=(0.5, 0.5), sx=1.0, sy=None, rot=0.0):
        """Draws frame `name` with its anchor at canvas point (x, y), y up, sizes in points."""
        if name not in self.frames:
            return
        sy = sx if sy is None else sy
        surf, (fx, fy, fw, fh) = self.frames[name]
        w, h = fw / 2, fh / 2
        cr = self.cr
        cr.save()
        cr.scale(self.scale, self.scale)
        cr.translate(x, H - y)
        cr.rotate(rot)
        cr.scale(sx, sy)
        cr.translate(-anchor[0] * w, -(1 - anchor[1]) * h)
        cr.scale(0.5, 0.5)
        cr.rectangle(0, 0, fw, fh)
        cr.clip()
        cr.set_source_surface(surf, -fx, -fy)
        cr.paint()
        cr.restore()


def size(c, name):
    if name not in c.frames:
        return (0, 0)
    _, (_, _, w, h) = c.frames[name]
    return w / 2, h / 2


def title(textures, scale=1.0):
    c = Canvas(textures, scale)
    for s in ('scene_title-hd.plist', 'lng_scene_title_sprite-hd.plist', 'general_images-hd.plist'):
        c.load(s)
    c.sprite('lbl_title_stripe.png', W / 2, 235)
    # the sky with a hole in the shape of the title mask, over the stripe
    sw, sh = size(c, 'bg_title_sky.png')
    c.cr.push_group()
    c.sprite('bg_title_sky.png', W / 2, H - sh / 2, sx=FX, sy=1)
    c.cr.set_operator(cairo.OPERATOR_DEST_OUT)
    c.sprite('lbl_title_mask.png', W / 2, 235)
    c.cr.set_operator(cairo.OPERATOR_OVER)
    c.cr.pop_group_to_source()
    c.cr.paint()
    lw, lh = size(c, 'bg_title_land.png')
    # monkey, lion, fox (frame positions), behind the land
    mx, my = 95 * FX, 145
    c.sprite('cmp_title_monkey_arm.png', mx - 6 * 0.8, my, anchor=(0, 0))
    c.sprite('cmp_title_monkey_car.png', mx, my, sx=0.8)
    for who, fx, parts in (('lion', 292, ((-6, -11, (1, 0), 'right_arm'), (6, -10, (0, 0), 'left_arm'),
                                          (0, -22, (1, 0), 'tail'))),
                           ('fox', 332, ((-8, -7, (1, 0), 'right_arm'), (7, -7, (0, 0), 'left_arm'),
                                         (0, -20, (0, 0), 'tail')))):
        gx, gy, k = fx * FX, 130, 0.7
        tail = parts[2]
        c.sprite(f'cmp_title_{who}_tail.png', gx + tail[0] * k, gy + tail[1] * k, anchor=tail[2], sx=k)
        c.sprite(f'cmp_title_{who}.png', gx, gy, sx=k)
        for dx, dy, an, part in parts[:2]:
            c.sprite(f'cmp_title_{who}_{part}.png', gx + dx * k, gy + dy * k, anchor=an, sx=k)
    c.sprite('bg_title_land.png', W / 2, lh / 2, sx=FX, sy=1)
    cx, cy = W / 2, 88
    c.sprite('cmp_car_shadow.png', cx + 2, cy - 40)
    c.sprite('cmp_car.png', cx, cy)
    c.sprite('cmp_car_wheel.png', cx + 25, cy - 27)
    c.sprite('cmp_car_wheel.png', cx - 28, cy - 27)
    c.sprite('lbl_title.png', W / 2, 235)
    c.sprite('cmp_title_space_rocket.png', 392 * FX, 271)
    for name, y in (('btn_app_unpressed.png', 85), ('btn_setting_unpressed.png', 53)):
        w, _ = size(c, name)
        c.sprite(name, w / 2, y)
    return c.surface


def ambulance(textures, scale=1.0):
    c = Canvas(textures, scale)
    for s in ('scene_11_ambulance-hd.plist', 'general_images-hd.plist', 'scene_11_path-hd.plist'):
        c.load(s)
    c.sprite('bg_scene_11_ambulance.png', W / 2, H / 2, sx=FX, sy=1)
    for name, fx, fy in (('cmp_duck.png', 197, 236), ('cmp_oval.png', 180, 17), ('cmp_football.png', 222, -12)):
        c.sprite(name, fx * FX, fy)
    c.sprite('cmp_ambulance_front.png', 50, 250)
    c.sprite('cmp_ambulance_side.png', 120, 250)
    c.sprite('cmp_scene_11_goal.png', 520, 50)
    for name, right in (('cmp_back_unpressed.png', False), ('cmp_hint_unpressed.png', True)):
        w, h = size(c, name)
        c.sprite(name, W - w / 2 if right else w / 2, h / 2)
    return c.surface


def settings(textures, scale=1.0):
    c = Canvas(textures, scale)
    for s in ('newSettings_update-hd.plist', 'setting_scene_lbl-hd.plist'):
        c.load(s)
    c.sprite('bg_settings.png', W / 2, H / 2)
    c.sprite('cmp_back_unpressed.png', W * 0.08, H * 0.9)
    px, py = W * 0.5, H * 0.45
    c.sprite('lbl_setting.png', W / 2, H * 0.84)
    c.sprite('bg_settings_panel.png', px, py)
    c.sprite('btn_language_selection_unpressed.png', px + 55, py + 62, anchor=(0, 0.5))
    for i, name in enumerate(('lbl_on.png', 'lbl_off.png', 'lbl_on.png')):
        c.sprite(name, px + 130, py - 50 * i)
    w, _ = size(c, 'btn_mail_pressed.png')
    c.sprite('btn_mail_pressed.png', W * 0.98, H * 0.8, anchor=(1, 0))
    return c.surface


def congratulation(textures, scale=1.0):
    c = Canvas(textures, scale)
    for s in ('scene_congratulation_bg-hd.plist', 'scene_congratulation_glow-hd.plist',
              '11_ambulance_congratulation-hd.plist'):
        c.load(s)
    c.sprite('cmp_bg_congratulation.png', -0.5 * W + W * 0.4, H / 2, sx=FX, sy=1)
    c.sprite('cmp_bg_congratulation.png', 0.5 * W - 2 + W * 0.4, H / 2, sx=FX, sy=1)
    for name in ('cmp_huge_ray.png', 'cmp_large_ray.png', 'cmp_small_ray.png', 'cmp_glow.png'):
        c.sprite(name, W / 2, H / 2)
    c.sprite('cmp_scene_11_congratulation_ambulance_wheel.png', W / 2 - 6, H / 2 - 73)
    c.sprite('cmp_scene_11_congratulation_ambulance_body.png', W / 2, H / 2)
    return c.surface


SCREENS = [('title screen', title), ('ambulance place', ambulance), ('settings', settings),
           ('congratulation', congratulation)]
