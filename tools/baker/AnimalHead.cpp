// Animal heads: ears and everything behind the head, the head and its markings, and the face
// (eyes, snout, mouth, cheeks, whiskers, teeth, tusks and horns).
#include <cmath>

#include "tools/baker/AnimalPainter.h"

namespace bake {
namespace {
const Rgb kWhite{1, 1, 1};
// HeroMask in AnimalDress.cpp repeats this colour as a literal, so a change here must be made
// there as well.
const Rgb kEye = Hex("#2a1f24");
const Rgb kIvory = Hex("#fbf4e2");
}  // namespace

// Draws the ears chosen by L.ears, then whatever else grows from the crown. An ear name that
// matches no branch draws nothing. The parts reach down inside the head outline, so the head has
// to be painted afterwards to hide their roots.
void AnimalPainter::HeadBack() {
  cairo_t* cr = p.cr();
  const double hx = g.hx, hy = g.hy, rx = g.hrx, ry = g.hry;
  const Rgb inner = Mix(L.accent, belly, 0.35);
  for (int s : {-1, 1}) {
    // Most ear shapes move and turn the coordinates, so each side needs its own scope; otherwise
    // the second ear would start from the first one's position.
    p.Scoped([&] {
      if (L.ears == "long") {
        const double len = ry * Grow(1.15, 1.35, 1.5);
        cairo_translate(cr, hx + s * rx * 0.34, hy + ry * 0.7);
        cairo_rotate(cr, -s * 0.16);
        // The ellipse runs from -0.05 to 1.05 of len, so the root dips slightly below the pivot.
        // With len 30 that is -1.5 to 31.5.
        Part([&] { p.Ellipse(0, len * 0.5, rx * 0.2, len * 0.55); }, fur);
        Part([&] { p.Ellipse(0, len * 0.5, rx * 0.1, len * 0.42); }, L.accent, false);
      } else if (L.ears == "round" || L.ears == "small") {
        const double r = rx * (L.ears == "round" ? 0.28 : 0.18);
        const double a = L.ears == "round" ? 0.74 : 0.72;
        Part([&] { p.Circle(hx + s * rx * a, hy + ry * 0.74, r); }, L.Has("badgermask") ? L.dark : fur);
        Part([&] { p.Circle(hx + s * rx * a, hy + ry * 0.72, r * 0.55); }, L.Has("badgermask") ? belly : inner, false);
      } else if (L.ears == "pointed" || L.ears == "tufted") {
        cairo_translate(cr, hx + s * rx * 0.55, hy + ry * 0.62);
        cairo_rotate(cr, -s * 0.3);
        const double h = ry * Grow(0.62, 0.72, 0.8), w = rx * 0.32;
        Part([&] { p.Blob({{-w, 0}, {-w * 0.45, h * 0.7}, {0, h}, {w * 0.45, h * 0.7}, {w, 0}, {0, -w * 0.3}}); }, fur);
        // The clip repeats the ear's own outline, so both blobs must be changed together. It keeps
        // the dark fox tip, which starts at 0.62 h, and the inner ear from spilling over the edge.
        p.Clipped([&] { p.Blob({{-w, 0}, {-w * 0.45, h * 0.7}, {0, h}, {w * 0.45, h * 0.7}, {w, 0}, {0, -w * 0.3}}); },
                  [&] {
                    if (L.name == "FOX") {
                      p.Ellipse(0, h, w, h * 0.38);
                      p.Fill(L.dark);
                    }
                    p.Blob({{-w * 0.5, 0}, {0, h * 0.72}, {w * 0.5, 0}});
                    p.Fill(inner);
                  });
        // The tuft hairs reach 1.25 h, beyond the tip of the ear, so they have to be drawn outside
        // the clip.
        if (L.ears == "tufted") {
          cairo_new_path(cr);
          cairo_move_to(cr, 0, h * 0.9);
          cairo_line_to(cr, -s * 1.5, h * 1.25);
          cairo_move_to(cr, 0, h * 0.9);
          cairo_line_to(cr, s * 1.8, h * 1.2);
          p.Stroke(L.accent, 1.6);
        }
      } else if (L.ears == "floppy") {
        cairo_translate(cr, hx + s * rx * 0.92, hy + ry * 0.25);
        // The turn has the opposite sign to that of the upright ears because this ear hangs below
        // its pivot. For s = 1 a positive turn swings the lower end out to the right, away from
        // the face.
        cairo_rotate(cr, s * 0.7);
        Part([&] { p.Ellipse(0, -ry * 0.2, rx * 0.2, ry * 0.42); }, L.face);
        Part([&] { p.Ellipse(0, -ry * 0.2, rx * 0.1, ry * 0.28); }, L.accent, false);
      } else if (L.ears == "horse") {
        cairo_translate(cr, hx + s * rx * 0.6, hy + ry * 0.78);
        cairo_rotate(cr, -s * 0.55);
        Part([&] { p.Ellipse(0, ry * 0.2, rx * 0.15, ry * 0.38); }, fur);
        Part([&] { p.Ellipse(0, ry * 0.18, rx * 0.07, ry * 0.26); }, L.Has("stripes") ? L.accent : inner, false);
      } else if (L.ears == "big") {
        // The ear is centred near the edge of the head, so the head hides its inner part. At 0.68
        // it reaches 0.95 + 0.68 = 1.63 rx from the middle.
        const double er = Grow(0.5, 0.6, 0.68);
        Part([&] { p.Ellipse(hx + s * rx * 0.95, hy + ry * 0.05, rx * er, ry * (er + 0.12)); }, fur);
        Part([&] { p.Ellipse(hx + s * rx * 1.0, hy + ry * 0.02, rx * er * 0.62, ry * (er + 0.12) * 0.7); }, L.accent, false);
      } else if (L.ears == "owl") {
        cairo_translate(cr, hx + s * rx * 0.62, hy + ry * 0.72);
        cairo_rotate(cr, -s * 0.45);
        const double h = ry * Grow(0.35, 0.48, 0.55);
        Part([&] { p.Blob({{-rx * 0.2, 0}, {-rx * 0.05, h}, {rx * 0.08, h * 1.1}, {rx * 0.2, 0}}); }, L.dark);
      }
    });
  }
  // Things that grow from the top of the head, behind it.
  if (L.Has("frogeyes")) {
    // These bumps carry the eyes: Eyes places them at the same 0.46 rx and at 0.84 ry. Move both
    // together, or the eyes slide off the bumps.
    for (int s : {-1, 1}) Part([&] { p.Circle(hx + s * rx * 0.46, hy + ry * 0.82, rx * 0.3); }, fur);
  }
  if (L.Has("ossicones") && !Baby()) {
    for (int s : {-1, 1}) {
      // top is the centre of the knob and also the end of the stalk. With ry = 20 and 9 from Grow,
      // the stalk starts 12 above the head centre and is 17 long.
      const double x = hx + s * rx * 0.3, top = hy + ry + Grow(4, 7, 9);
      p.RoundRect(x - 1.8, hy + ry * 0.6, 3.6, top - hy - ry * 0.6, 1.8);
      p.Shade(fur);
      Part([&] { p.Circle(x, top, 3); }, L.dark);
    }
  }
  if (L.Has("antlers")) {
    const double len = Grow(4, 11, 19);
    for (int s : {-1, 1}) {
      const double x = hx + s * rx * 0.35, y = hy + ry * 0.8;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + s * len * 0.3, y + len * 0.6, x + s * len * 0.8, y + len * 0.8, x + s * len * 0.9, y + len * 1.2);
      // The tines join the same path as the main beam instead of being stroked one by one. The
      // outline is then laid under the whole antler at once, and no dark edge crosses the joints.
      if (!Baby()) {
        cairo_move_to(cr, x + s * len * 0.25, y + len * 0.5);
        cairo_line_to(cr, x + s * len * 0.05, y + len * 1.0);
        cairo_move_to(cr, x + s * len * 0.6, y + len * 0.78);
        cairo_line_to(cr, x + s * len * 0.5, y + len * 1.22);
        cairo_move_to(cr, x + s * len * 0.55, y + len * 0.74);
        cairo_line_to(cr, x + s * len * 1.2, y + len * 0.8);
      }
      // Stroking uses up the path, so a copy is kept for the second pass. The first stroke is
      // wider by two line widths, which leaves one line width of outline on each side of the
      // coloured one. The copy must be destroyed by its owner.
      cairo_path_t* path = cairo_copy_path(cr);
      const double w = Grow(3.2, 3.2, 3.6);
      p.Stroke(p.OutlineOf(L.accent), w + 2 * p.lineWidth);
      cairo_append_path(cr, path);
      p.Stroke(L.accent, w);
      cairo_path_destroy(path);
    }
  }
  if (L.Has("manestrip")) {
    // The strip starts inside the head, at half its height. With a factor of 0.95 it ends at 1.45
    // ry, so 0.45 ry stands above the crown.
    p.RoundRect(hx - 4, hy + ry * 0.5, 8, ry * Grow(0.7, 0.85, 0.95), 4);
    p.Shade(L.accent);
  }
  if (L.Has("bristles")) {
    for (int i = -2; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + i * 2.5, hy + ry * 0.7);
      // The tips are spaced 3.5 apart and the roots 2.5, so the bristles fan out: the outermost
      // goes from 5 to 7 beside the middle.
      cairo_line_to(cr, hx + i * 3.5, hy + ry + Grow(3, 6, 8));
      p.Stroke(L.dark, 2.0);
    }
  }
}

// Only lays down the path, without painting, so that Head can fill and clip with it and DressHead
// can trim a headband to it. The long form is given 0.8 rx at 0.7 ry below the centre, where an
// ellipse would have only 0.71 rx.
void AnimalPainter::HeadPath() const {
  if (L.snout == "long" || L.snout == "hippo") {
    // A longer face that widens for the muzzle.
    const double rx = g.hrx, ry = g.hry;
    p.Blob({{g.hx, g.hy + ry}, {g.hx + rx * 0.85, g.hy + ry * 0.6}, {g.hx + rx, g.hy}, {g.hx + rx * 0.8, g.hy - ry * 0.7},
            {g.hx, g.hy - ry * 1.02}, {g.hx - rx * 0.8, g.hy - ry * 0.7}, {g.hx - rx, g.hy}, {g.hx - rx * 0.85, g.hy + ry * 0.6}});
  } else {
    p.Ellipse(g.hx, g.hy, g.hrx, g.hry);
  }
}

void AnimalPainter::Head() {
  // A merged animal has no head shape of its own, so neither the head nor the markings below are
  // drawn for it.
  if (g.merged) return;
  cairo_t* cr = p.cr();
  const double hx = g.hx, hy = g.hy, rx = g.hrx, ry = g.hry;
  // The first match wins: the badger mask takes the belly colour, wool the face colour, and a baby
  // with baby fur its fur colour. Everything else uses L.head.
  Rgb c = L.Has("badgermask") ? belly : (L.Has("wool") ? L.face : (Baby() && L.hasBabyFur ? fur : L.head));
  HeadPath();
  cairo_path_t* head = cairo_copy_path(cr);
  p.Shade(c);
  // The markings are drawn larger than the head and trimmed by this clip. A cairo clip can only
  // shrink until it is restored, so new markings belong before the cairo_restore below and no
  // return may skip it. Later markings cover earlier ones.
  cairo_save(cr);
  cairo_append_path(cr, head);
  cairo_clip(cr);
  // These are the default eye positions from Eyes. The white face, the face discs and the eye
  // patches are centred by them, so they must follow any change there.
  const double ex = rx * 0.36, ey = hy + ry * 0.05;
  if (L.Has("badgermask")) {
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + s * rx * 0.25, hy - ry * 0.35);
      cairo_curve_to(cr, hx + s * rx * 0.35, hy + ry * 0.1, hx + s * rx * 0.45, hy + ry * 0.5, hx + s * rx * 0.6, hy + ry * 1.1);
      p.Stroke(L.dark, rx * 0.3);
    }
  }
  if (L.Has("darkcap")) {
    // The ellipse spans 0.35 to 1.45 ry above the centre. The clip cuts off the part over the
    // crown, leaving a curved lower edge across the forehead.
    p.Ellipse(hx, hy + ry * 0.9, rx * 0.9, ry * 0.55);
    p.Fill(L.dark);
  }
  if (L.Has("whiteface")) {
    for (int s : {-1, 1}) {
      p.Ellipse(hx + s * ex * 0.9, ey - ry * 0.05, rx * 0.42, ry * 0.5);
      p.Fill(belly);
    }
    p.Ellipse(hx, hy - ry * 0.45, rx * 0.55, ry * 0.4);
    p.Fill(belly);
  }
  if (L.Has("facedisc")) {
    for (int s : {-1, 1}) {
      p.Circle(hx + s * ex, ey, rx * 0.4);
      p.Fill(belly);
    }
  }
  if (L.Has("whitecheeks")) {
    p.Ellipse(hx, hy - ry * 0.55, rx * 0.8, ry * 0.5);
    p.Fill(belly);
  }
  if (L.Has("stripes")) {
    // The stripes lean towards the middle as they come down. The outer ones start at 0.6 rx level
    // with the crown, which is outside the head, and rely on the clip.
    for (int i = -2; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + i * rx * 0.3, hy + ry);
      cairo_line_to(cr, hx + i * rx * 0.22, hy + ry * 0.45);
      p.Stroke(L.accent, 2.6);
    }
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + s * rx, hy + ry * 0.15);
      cairo_line_to(cr, hx + s * rx * 0.7, hy - ry * 0.05);
      p.Stroke(L.accent, 2.6);
    }
  }
  if (L.Has("patches")) {
    for (int s : {-1, 1}) {
      p.RoundRect(hx + s * rx * 0.7 - 3, hy + ry * 0.35, 6, 5, 2.4);
      p.Fill(L.accent);
    }
  }
  // The body pattern alone is not enough to put spots on the head; the name must match as well.
  // The spots alternate between 0.62 and 0.74 ry in a zigzag.
  if (L.Has("spots") && L.name == "CHEETAH") {
    for (int i = 0; i < 5; ++i) {
      p.Circle(hx + (i - 2) * rx * 0.17, hy + ry * (0.62 + 0.12 * (i % 2)), 1.1);
      p.Fill(L.accent);
    }
  }
  if (L.Has("eyepatches")) {
    for (int s : {-1, 1}) {
      p.Scoped([&] {
        cairo_translate(cr, hx + s * ex, ey - 1);
        // The tall ellipse tilts so that its lower end points away from the nose on both sides,
        // which gives the drooping look.
        cairo_rotate(cr, s * 0.5);
        p.Ellipse(0, 0, g.eye * 1.45, g.eye * 1.9);
        p.Fill(L.accent);
      });
    }
  }
  cairo_restore(cr);
  cairo_path_destroy(head);
}

void AnimalPainter::Eyes() {
  cairo_t* cr = p.cr();
  const double hx = g.hx, rx = g.hrx, ry = g.hry, e = g.eye;
  // The default position suits a plain oval face. Frog eyes move up onto the bumps drawn by
  // HeadBack, and a long neck raises the eyes a little.
  double ey = g.hy + ry * 0.05, ex = rx * 0.36;
  if (L.Has("frogeyes")) ey = g.hy + ry * 0.84, ex = rx * 0.46;
  if (L.Has("longneck")) ey = g.hy + ry * 0.15;
  for (int s : {-1, 1}) {
    const double x = hx + s * ex;
    // The patch is painted before the eye because it overlaps it and would otherwise hide part of
    // it.
    if (L.Has("orcapatch")) {
      p.Scoped([&] {
        cairo_translate(cr, x + s * e * 0.8, ey + e * 1.5);
        cairo_rotate(cr, -s * 0.4);
        p.Ellipse(0, 0, e * 1.6, e * 0.9);
        p.Fill(kWhite);
      });
    }
    if (L.Has("frogeyes")) {
      p.Circle(x, ey, e * 1.25);
      p.Fill(kWhite);
    }
    p.Ellipse(x, ey, e * 0.82, e);
    p.Fill(kEye);
    // The highlights are not mirrored with s: both eyes have the large one at the upper left and
    // the small one at the lower right, as if lit from one side.
    p.Circle(x - e * 0.26, ey + e * 0.38, e * 0.36);
    p.Fill(kWhite);
    p.Circle(x + e * 0.3, ey - e * 0.36, e * 0.15);
    p.Fill(kWhite);
    if (stage == Stage::Hero) {
      cairo_new_path(cr);
      // Brows low at the middle and high at the sides: a determined look.
      cairo_move_to(cr, x - s * e * 1.0, ey + e * 1.3);
      cairo_line_to(cr, x + s * e * 1.0, ey + e * 1.75);
      p.Stroke(Darken(fur, 0.6), 1.6);
    }
  }
  // Cheeks.
  const double alpha = L.Has("blush") ? 0.6 : 0.38;
  for (int s : {-1, 1}) {
    // The cheeks are measured from the head centre and not from ey, so they stay on the face when
    // the eyes are moved up.
    p.Ellipse(hx + s * rx * 0.62, g.hy - ry * 0.28, rx * 0.15, ry * 0.09);
    p.Fill(Hex("#ff8fa3"), alpha);
  }
}

// Draws one snout, chosen by L.snout, along with the mouth that goes with it. A name that matches
// no branch draws nothing, while "none" is a real choice that still draws a mouth.
void AnimalPainter::Snout() {
  cairo_t* cr = p.cr();
  const double hx = g.hx, hy = g.hy, rx = g.hrx, ry = g.hry;
  auto mouthW = [&](double y, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx - w, y + w * 0.25);
    // Two mirrored curves meet at (hx, y) and sag on either side of it. With w = 4 the corners end
    // 1 above y and the curves dip about 1.2 below it.
    cairo_curve_to(cr, hx - w * 0.8, y - w * 0.45, hx - w * 0.1, y - w * 0.45, hx, y);
    cairo_curve_to(cr, hx + w * 0.1, y - w * 0.45, hx + w * 0.8, y - w * 0.45, hx + w, y + w * 0.25);
    p.Stroke(Darken(L.nose, 0.3), 1.1);
  };
  auto nose = [&](double y, double w) {
    Part([&] { p.Blob({{hx - w, y + w * 0.4}, {hx + w, y + w * 0.4}, {hx + w * 0.2, y - w * 0.5}, {hx - w * 0.2, y - w * 0.5}}); },
         L.nose, false);
    p.Circle(hx - w * 0.35, y + w * 0.25, w * 0.22);
    p.Fill(kWhite, 0.6);
  };
  const std::string& s = L.snout;
  if (s == "muzzle" || s == "button") {
    // y is the anchor of the group: the nose goes 0.07 ry above it and the mouth 0.1 ry below it,
    // so moving y shifts them all together.
    const double y = hy - ry * 0.33;
    if (s == "muzzle") Part([&] { p.Ellipse(hx, y - ry * 0.04, rx * 0.42, ry * 0.3); }, L.muzzle, false);
    else Part([&] { p.Ellipse(hx, y - ry * 0.04, rx * 0.3, ry * 0.22); }, L.muzzle, false);
    nose(y + ry * 0.07, rx * (s == "muzzle" ? 0.12 : 0.09));
    mouthW(y - ry * 0.1, rx * 0.13);
  } else if (s == "pointed") {
    const double y = hy - ry * 0.2;
    Part([&] { p.Blob({{hx - rx * 0.5, y + ry * 0.12}, {hx + rx * 0.5, y + ry * 0.12}, {hx + rx * 0.14, y - ry * 0.55},
                      {hx - rx * 0.14, y - ry * 0.55}}); }, L.muzzle, false);
    // The nose sits near the narrow end of the muzzle, 0.68 ry below the head centre. The mouth
    // falls at 0.82 ry, just past that end.
    Part([&] { p.Ellipse(hx, y - ry * 0.48, rx * 0.12, rx * 0.09); }, L.nose);
    mouthW(y - ry * 0.62, rx * 0.1);
  } else if (s == "long") {
    const double y = hy - ry * 0.5;
    Part([&] { p.Ellipse(hx, y, rx * 0.56, ry * 0.42); }, L.muzzle);
    for (int k : {-1, 1}) {
      p.Ellipse(hx + k * rx * 0.24, y + ry * 0.08, rx * 0.07, ry * 0.1);
      p.Fill(Darken(L.muzzle, 0.55));
    }
    cairo_new_path(cr);
    // As y points up, running backwards from -0.4 to about -2.74 passes through the lowest point
    // of the circle and gives a smile. With a radius of 10 the corners lie 3.9 below the centre
    // and the middle 10 below. Plain cairo_arc would go over the top instead. The other curved
    // mouths work in the same way.
    cairo_arc_negative(cr, hx, y - ry * 0.05, rx * 0.2, -0.4, -M_PI + 0.4);
    p.Stroke(Darken(L.muzzle, 0.5), 1.1);
  } else if (s == "pig") {
    const double y = hy - ry * 0.38;
    Part([&] { p.Ellipse(hx, y, rx * 0.34, ry * 0.25); }, L.nose);
    for (int k : {-1, 1}) {
      p.Ellipse(hx + k * rx * 0.12, y, rx * 0.06, ry * 0.09);
      p.Fill(Darken(L.nose, 0.5));
    }
    mouthW(y - ry * 0.36, rx * 0.16);
  } else if (s == "hippo") {
    const double y = hy - ry * 0.45;
    Part([&] { p.Ellipse(hx, y, rx * 0.8, ry * 0.46); }, L.belly);
    for (int k : {-1, 1}) {
      p.Ellipse(hx + k * rx * 0.28, y + ry * 0.22, rx * 0.08, ry * 0.06);
      p.Fill(Darken(L.belly, 0.5));
    }
    cairo_new_path(cr);
    cairo_arc_negative(cr, hx, y + ry * 0.05, rx * 0.42, -0.5, -M_PI + 0.5);
    p.Stroke(Darken(L.belly, 0.5), 1.3);
  } else if (s == "duck") {
    const double y = hy - ry * 0.38;
    Part([&] { p.Ellipse(hx, y, rx * 0.52, ry * 0.22); }, L.nose);
    cairo_new_path(cr);
    cairo_move_to(cr, hx - rx * 0.4, y - ry * 0.02);
    cairo_curve_to(cr, hx - rx * 0.1, y - ry * 0.08, hx + rx * 0.1, y - ry * 0.08, hx + rx * 0.4, y - ry * 0.02);
    p.Stroke(Darken(L.nose, 0.4), 1.0);
  } else if (s == "hook" || s == "cone") {
    const double y = hy - ry * (s == "hook" ? 0.12 : 0.22), w = rx * (s == "hook" ? 0.16 : 0.2);
    Part([&] { p.Blob({{hx - w, y + w * 0.5}, {hx + w, y + w * 0.5}, {hx + w * 0.2, y - w * 1.4}, {hx, y - w * 1.7}, {hx - w * 0.2, y - w * 1.4}}); },
         L.nose);
  } else if (s == "puffin") {
    const double y = hy - ry * 0.3, w = rx * 0.3;
    // The same shape serves as fill, clip and final outline. The colour bands inside the clip run
    // up to the edge and cover the inner half of the outline, so it is stroked again at the end.
    auto beak = [&] { p.Blob({{hx - w, y + w * 0.7}, {hx + w, y + w * 0.7}, {hx + w * 0.35, y - w * 1.5}, {hx, y - w * 1.8}, {hx - w * 0.35, y - w * 1.5}}); };
    beak();
    p.Shade(Hex("#7a8496"));
    p.Clipped(beak, [&] {
      p.Ellipse(hx, y - w * 1.4, w * 1.2, w * 1.05);
      p.Fill(L.nose);
      p.RoundRect(hx - w, y - w * 0.4, 2 * w, w * 0.35, 0.3);
      p.Fill(Hex("#ffd23f"));
    });
    beak();
    p.Stroke(p.OutlineOf(L.nose), p.lineWidth);
  } else if (s == "trunk") {
    if (L.Has("longtusks") || L.Has("tusks")) {
      const double len = L.Has("longtusks") ? Grow(0.2, 0.45, 0.7) : Grow(0.0, 0.2, 0.32);
      // Short tusks can have a length of 0, and then nothing is drawn. Without this test the curve
      // would still leave a stub. Long tusks take precedence if both features are set.
      if (len > 0) {
        for (int k : {-1, 1}) {
          cairo_new_path(cr);
          cairo_move_to(cr, hx + k * rx * 0.2, hy - ry * 0.45);
          // The tusk drops first and then curls up. At len 0.7 it starts 0.45 ry below the centre,
          // is pulled towards 1.25 and ends at 0.62.
          cairo_curve_to(cr, hx + k * rx * 0.35, hy - ry * (0.45 + len), hx + k * rx * (0.55 + len * 0.4), hy - ry * (0.55 + len),
                         hx + k * rx * (0.6 + len * 0.5), hy - ry * (0.2 + len * 0.6));
          cairo_path_t* t = cairo_copy_path(cr);
          p.Stroke(p.OutlineOf(kIvory), 4.2 + 2 * p.lineWidth);
          cairo_append_path(cr, t);
          p.Stroke(kIvory, 4.2);
          cairo_path_destroy(t);
        }
      }
    }
    const double len = ry * Grow(0.8, 1.0, 1.15);
    cairo_new_path(cr);
    cairo_move_to(cr, hx, hy - ry * 0.05);
    cairo_curve_to(cr, hx, hy - len * 0.6, hx - rx * 0.05, hy - len * 0.9, hx + rx * 0.22, hy - len * 1.02);
    cairo_path_t* t = cairo_copy_path(cr);
    const double w = rx * 0.3;
    // The trunk is one thick stroke, laid over the tusks to hide their roots. The wider pass
    // underneath forms its outline.
    p.Stroke(p.OutlineOf(fur), w + 2 * p.lineWidth);
    cairo_append_path(cr, t);
    p.Stroke(fur, w);
    cairo_path_destroy(t);
    for (int i = 1; i <= 3; ++i) {
      // The creases fall at 0.49, 0.63 and 0.77 of the trunk's length and span 0.7 of its width,
      // so they stop short of the outline.
      const double yy = hy - len * (0.35 + i * 0.14);
      cairo_new_path(cr);
      cairo_move_to(cr, hx - w * 0.35, yy);
      cairo_line_to(cr, hx + w * 0.35, yy - 0.6);
      p.Stroke(L.dark, 0.9);
    }
    cairo_new_path(cr);
    // The mouth is moved to the left because the trunk covers the middle. It starts 0.23 rx from
    // the centre, while the trunk reaches about 0.15 rx.
    cairo_arc_negative(cr, hx - rx * 0.35, hy - ry * 0.55, rx * 0.12, -0.3, -M_PI + 0.3);
    p.Stroke(Darken(fur, 0.5), 1.0);
  } else if (s == "whiskerpad") {
    const double y = hy - ry * 0.4, r = rx * (L.Has("longtusks") ? 0.24 : 0.18);
    if (L.Has("longtusks")) {
      const double len = ry * Grow(0.2, 0.6, 0.95);
      for (int k : {-1, 1}) {
        // The tusks are painted before the pads and extend 2 units up behind them, so that no gap
        // shows at the root.
        p.RoundRect(hx + k * r * 0.7 - 2.2, y - r * 0.4 - len, 4.4, len + 2, 2.2);
        p.Shade(kIvory);
      }
    }
    for (int k : {-1, 1}) {
      Part([&] { p.Circle(hx + k * r * 0.8, y, r); }, L.belly);
      for (int d = 0; d < 3; ++d) {
        p.Circle(hx + k * r * (0.5 + 0.3 * d), y + (d % 2) * 1.2 - 0.5, 0.55);
        p.Fill(Darken(L.belly, 0.45));
      }
    }
    Part([&] { p.Ellipse(hx, y + r * 0.8, r * 0.55, r * 0.35); }, L.nose);
  } else if (s == "frog") {
    cairo_new_path(cr);
    cairo_arc_negative(cr, hx, hy - ry * 0.1, rx * 0.6, -0.35, -M_PI + 0.35);
    p.Stroke(Darken(fur, 0.55), 1.5);
    for (int k : {-1, 1}) {
      p.Circle(hx + k * rx * 0.1, hy - ry * 0.05, 0.8);
      p.Fill(Darken(fur, 0.5));
    }
  } else if (s == "mole") {
    const double y = hy - ry * 0.3;
    Part([&] { p.Ellipse(hx, y, rx * 0.2, ry * 0.3); }, L.nose);
    Part([&] { p.Ellipse(hx, y - ry * 0.24, rx * 0.14, ry * 0.1); }, Darken(L.nose, 0.15));
    mouthW(y - ry * 0.42, rx * 0.1);
  } else if (s == "none") {
    const double y = hy - ry * 0.35;
    cairo_new_path(cr);
    cairo_arc_negative(cr, hx, y + ry * 0.15, rx * 0.22, -0.5, -M_PI + 0.5);
    p.Stroke(Darken(fur, 0.6), 1.3);
  }
}

// The order sets what covers what. Tear marks, warts and pig tusks come first so that the snout
// can overlap them; the eyes follow the snout, and teeth, whiskers and horns lie on top.
void AnimalPainter::Face() {
  cairo_t* cr = p.cr();
  const double hx = g.hx, hy = g.hy, rx = g.hrx, ry = g.hry;
  if (L.Has("tearmarks")) {
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + s * rx * 0.25, hy - ry * 0.05);
      cairo_curve_to(cr, hx + s * rx * 0.22, hy - ry * 0.3, hx + s * rx * 0.3, hy - ry * 0.45, hx + s * rx * 0.4, hy - ry * 0.55);
      p.Stroke(L.accent, 1.6);
    }
  }
  if (L.Has("warts")) {
    for (int s : {-1, 1}) Part([&] { p.Circle(hx + s * rx * 0.62, hy - ry * 0.05, rx * 0.08); }, Darken(fur, 0.08));
  }
  // Only pig snouts get their tusks here. Those beside a trunk are drawn in Snout, because they
  // have to go beneath it.
  if (L.Has("tusks") && L.snout == "pig" && !Baby()) {
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + s * rx * 0.28, hy - ry * 0.5);
      cairo_curve_to(cr, hx + s * rx * 0.5, hy - ry * 0.5, hx + s * rx * 0.6, hy - ry * 0.3, hx + s * rx * 0.55, hy - ry * Grow(0.3, 0.2, 0.05));
      cairo_path_t* t = cairo_copy_path(cr);
      p.Stroke(p.OutlineOf(kIvory), 3.0 + 2 * p.lineWidth);
      cairo_append_path(cr, t);
      p.Stroke(kIvory, 3.0);
      cairo_path_destroy(t);
    }
  }
  Snout();
  Eyes();
  if (L.Has("buckteeth")) {
    const double y = hy - ry * 0.5;
    Part([&] { p.RoundRect(hx - rx * 0.09, y - ry * 0.12, rx * 0.18, ry * 0.13, 0.8); }, kWhite);
    cairo_new_path(cr);
    // The single tooth block is split by this thin line to look like two teeth.
    cairo_move_to(cr, hx, y);
    cairo_line_to(cr, hx, y - ry * 0.1);
    p.Stroke(Hex("#c9c1bb"), 0.6);
  }
  if (L.Has("whiskers")) {
    for (int s : {-1, 1}) {
      for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        // The whiskers start 1.6 apart and end 3.2 apart, so they spread out towards the tips.
        cairo_move_to(cr, hx + s * rx * 0.38, hy - ry * 0.38 + k * 1.6);
        cairo_line_to(cr, hx + s * rx * 0.78, hy - ry * 0.36 + k * 3.2);
        p.Stroke(Darken(fur, 0.5), 0.65);
      }
    }
  }
  if (L.Has("horn")) {
    const double big = Grow(0.18, 0.38, 0.55);
    Part([&] {
      // The base stays 0.3 ry below the centre while big lifts the tip. At 0.55 the tip is about
      // 0.39 ry above the centre; at 0.18 it is still 0.075 ry below it.
      p.Blob({{hx - rx * 0.16, hy - ry * 0.3}, {hx - rx * 0.05, hy - ry * (0.3 - big * 0.9)}, {hx + rx * 0.04, hy - ry * (0.3 - big * 1.25)},
              {hx + rx * 0.12, hy - ry * (0.3 - big * 0.6)}, {hx + rx * 0.16, hy - ry * 0.3}});
    }, L.accent);
    if (!Baby()) Part([&] { p.Blob({{hx - rx * 0.08, hy + ry * 0.28}, {hx, hy + ry * 0.46}, {hx + rx * 0.08, hy + ry * 0.28}}); }, L.accent);
  }
  if (L.Has("narwhaltusk")) {
    const double len = Grow(8, 22, 34);
    const double x0 = hx + rx * 0.05, y0 = hy + ry * 0.65;
    p.Scoped([&] {
      cairo_translate(cr, x0, y0);
      cairo_rotate(cr, -0.35);
      Part([&] { p.Polygon({{-2.4, 0}, {2.4, 0}, {0.3, len}, {-0.3, len}}); }, L.accent);
      for (int i = 1; i < 5; ++i) {
        cairo_new_path(cr);
        // The grooves sit at fifths of the length and narrow with the tusk. Their half widths are
        // 1.92, 1.44, 0.96 and 0.48, so they end at its edges.
        const double y = len * i / 5.0, w = 2.4 * (1 - y / len);
        cairo_move_to(cr, -w, y - 0.8);
        cairo_line_to(cr, w, y + 0.8);
        p.Stroke(Darken(L.accent, 0.3), 0.6);
      }
    });
  }
}

void AnimalPainter::HeadTop() {
  const double hx = g.hx, hy = g.hy, rx = g.hrx, ry = g.hry;
  if (L.Has("wool")) {
    std::vector<Point> c;
    std::vector<double> r;
    for (int i = 0; i < 5; ++i) {
      // Each centre is pushed together with its radius, so the two lists stay the same length. The
      // puffs are 0.3 rx apart with a radius of 0.24 rx, so they overlap into one fleece.
      c.push_back({hx + (i - 2) * rx * 0.3, hy + ry * (0.82 + (i % 2) * 0.14)});
      r.push_back(rx * 0.24);
    }
    Cloud(c, r, fur);
  }
  if (L.Has("hairtuft")) {
    for (int i = -1; i <= 1; ++i) {
      // The middle tuft is raised by 2, and the tufts are only 3.5 apart but 6.4 wide, so they
      // merge into one lock of hair.
      Part([&] { p.Ellipse(hx + i * 3.5, hy + ry * 0.95 + (i == 0 ? 2 : 0), 3.2, Grow(4, 5.5, 7)); }, L.dark);
    }
  }
}

}  // namespace bake
