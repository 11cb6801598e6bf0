// Speed of the two matrix routines every object runs through each frame:
// the product (turns, world matrices) and the inverse (picking).

#include <benchmark/benchmark.h>

#include "foundation/d3d_math.h"
#include "foundation/matrix_functions.h"

namespace {

using namespace vantorex;

// Builds a scaled, rotated matrix and fills its fourth row with 4, -2 and 7, so the benchmarks
// work on a general world matrix.
D3DMATRIX Sample_World() {
    D3DMATRIX rotation, scale, m;
    AxisRotationMatrix(rotation, MakeVector(1, 2, -1), 0.9f);
    MakeScaleMatrix(scale, 2, 0.5f, 3);
    MatrixMultiply(rotation, scale, m);
    m.m[3][0] = 4;
    m.m[3][1] = -2;
    m.m[3][2] = 7;
    return m;
}

void BM_MatrixMultiply(benchmark::State& state) {
    const D3DMATRIX a = Sample_World();
    D3DMATRIX b;
    RotationMatrixY(b, 0.01f);
    D3DMATRIX q = a;
    for (auto _ : state) {
        // q is both an input and the output, so each product depends on the one before it and the
        // loop cannot be folded away.
        MatrixMultiply(q, b, q);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_MatrixMultiply);

void BM_Matrix_Inverse(benchmark::State& state) {
    D3DMATRIX m = Sample_World();
    D3DMATRIX inverse;
    for (auto _ : state) {
        // Marking m as used on every pass stops the inverse from being computed once and hoisted
        // out of the loop.
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(Matrix_Inverse(m, inverse));
        benchmark::DoNotOptimize(inverse);
    }
}
BENCHMARK(BM_Matrix_Inverse);

void BM_TurnRight(benchmark::State& state) {
    D3DMATRIX m = Sample_World();
    for (auto _ : state) {
        // Each turn builds on the last one, so the small angle keeps the matrix changing.
        TurnRight(m, 0.001);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_TurnRight);

}  // namespace
