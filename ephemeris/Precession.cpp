// Precession of equatorial vectors between J2000.0 and any date (through the
// moving ecliptic: node W, inclination i and general precession pA, expansions
// valid over many millennia), and of ecliptic coordinates between two epochs.

#include <cmath>
#include <string>
#include <vector>

#include "ephemeris/DataRows.h"
#include "ephemeris/Frames.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

extern const char kxPrecessionText[];

namespace kestrane {

namespace {

struct TPrecessionSeries {
    std::vector<Extended> GeneralPrecession;  // arcseconds, by power of T/10 less one
    std::vector<Extended> Node;               // radians, by power of T/10
    std::vector<Extended> Inclination;        // radians, by power of T/10
};

const TPrecessionSeries& Series() {
    static const TPrecessionSeries series = [] {
        const std::vector<TDataRow> rows = DataRows(kxPrecessionText);
        TPrecessionSeries s;
        // The general precession has no constant term: its table holds powers
        // 1..10, kept here one power lower and multiplied by T/10 once more.
        std::vector<TDataRow> pA;
        for (const TDataRow& row : rows)
            if (row[0] == "pA" && row.size() == 3)
                pA.push_back({row[0], std::to_string(DataInt(row[1], "precession table") - 1), row[2]});
        s.GeneralPrecession = DataPolynomial(pA, "pA", "precession table");
        s.Node = DataPolynomial(rows, "node", "precession table");
        s.Inclination = DataPolynomial(rows, "incl", "precession table");
        return s;
    }();
    return series;
}

// Nested evaluation from the highest power.
Extended Nested(const std::vector<Extended>& a, Extended x) {
    Extended y = 0;
    for (auto k = a.rbegin(); k != a.rend(); ++k) y = y * x + *k;
    return y;
}

// Rotation of x about the z axis by angle z (radians).
void TurnAboutZ(Extended x[3], Extended z) {
    Extended s, c;
    SinCos(z, s, c);
    const Extended x0 = c * x[0] + s * x[1];
    x[1] = -s * x[0] + c * x[1];
    x[0] = x0;
}

}  // namespace

TVector3 Precess(const TVector3& v, int direction, TSpherical& s, Extended jd) {
    if (jd == EpochJ2000) {
        s = CartesianToSpherical(v);
        return v;
    }
    const bool toJ2000 = direction == 1;
    const Extended t = (jd - EpochJ2000) / DaysPerJulianCentury;

    // Equator to ecliptic of the starting epoch.
    Obliquity(toJ2000 ? jd : EpochJ2000);
    const TObliquityCache* e = &CurrentObliquity();
    Extended x[3] = {v.X, v.Y * e->CosEps + v.Z * e->SinEps, -v.Y * e->SinEps + v.Z * e->CosEps};

    const TPrecessionSeries& series = Series();
    const Extended t10 = t / 10;
    const Extended pA = Nested(series.GeneralPrecession, t10) * ArcsecToRad * t10;
    const Extended node = Nested(series.Node, t10);

    TurnAboutZ(x, toJ2000 ? node + pA : node);

    Extended incl = Nested(series.Inclination, t10);
    if (toJ2000) incl = -incl;
    Extended si, ci;
    SinCos(incl, si, ci);
    const Extended x1 = ci * x[1] + si * x[2];
    x[2] = -si * x[1] + ci * x[2];
    x[1] = x1;

    TurnAboutZ(x, toJ2000 ? -node : -node - pA);

    // Ecliptic back to the equator of the target epoch.
    Obliquity(toJ2000 ? EpochJ2000 : jd);
    e = &CurrentObliquity();
    const TVector3 w = {x[0], e->CosEps * x[1] - e->SinEps * x[2], e->SinEps * x[1] + e->CosEps * x[2]};
    s = CartesianToSpherical(w);
    return w;
}

TVector3 PrecessEpochs(const TVector3& v, TSpherical& s, Extended fromJd, Extended toJd) {
    const TVector3 w = Precess(v, 1, s, fromJd);
    return Precess(w, -1, s, toJd);
}

TVector3 PrecessEcliptic(const TSpherical& s, TSpherical& s2, Extended fromJd, Extended toJd) {
    const Extended T = (fromJd - EpochJ2000) / DaysPerJulianCentury;
    const Extended t = (toJd - fromJd) / DaysPerJulianCentury;
    // Arcseconds.
    const Extended eta =
        Poly3(0, Poly2(47.0029L, -0.06603L, 0.000598L, T), Poly1(-0.03302L, 0.000598L, T), 0.000060L, t);
    const Extended bigPi =
        Poly2(Poly2(629554.9824L, 3289.4789L, 0.60622L, T), -Poly1(869.8089L, 0.50491L, T), 0.03536L, t);
    const Extended p =
        Poly3(0, Poly2(5029.0966L, 2.22226L, -0.000042L, T), Poly1(1.11113L, -0.000042L, T), -0.000006L, t);
    const Extended etaRad = DegToRad(eta / 3600);
    const Extended piRad = DegToRad(bigPi / 3600);
    const Extended pRad = DegToRad(p / 3600);

    Extended sinEta, cosEta, sinBeta, cosBeta, sinD, cosD;
    SinCos(etaRad, sinEta, cosEta);
    SinCos(s.Lat, sinBeta, cosBeta);
    SinCos(piRad - s.Lon, sinD, cosD);
    const Extended a = cosEta * cosBeta * sinD - sinEta * sinBeta;
    const Extended b = cosBeta * cosD;
    const Extended c = cosEta * sinBeta + sinEta * cosBeta * sinD;

    s2.Lon = -Normalize2Pi(ArcTan2(a, b) - pRad - piRad);
    s2.Lat = ArcSin(c);
    s2.R = s.R;
    return SphericalToCartesian(s2);
}

}  // namespace kestrane
