// A frame as the renderer calls that draw it: fills, texture copies and triangles, each with the
// screen rectangle it may touch. Two frames are compared call by call, so that only the part of the
// screen where they differ is drawn again.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

struct DrawCommand {
    enum class Kind { Fill, Copy, Triangles } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};  // a part of the texture; w == 0 for all of it
    SDL_FRect target{};
    double angle = 0;  // clockwise on screen, about `centre` (relative to the target's top left)
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};  // colour and alpha modulation; a fill's colour
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int firstVertex = 0, vertexCount = 0;  // triangles: in the list's vertices and indices
    int firstIndex = 0, indexCount = 0;
    SDL_Rect bounds{};  // every pixel the call may change lies inside
};

struct CommandList {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
    void fill(const SDL_Rect& screen, SDL_Color color);
    // A copy of a texture or part of it; an angle of a whole turn draws unturned.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint& centre, SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend);
    void triangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
};

// The two calls put the same pixels on screen. A copy's place is compared as the software renderer
// reaches pixels (whole pixels, cut towards zero), so a motion of less than a pixel draws nothing new.
bool sameLook(const DrawCommand& a, const CommandList& inA, const DrawCommand& b, const CommandList& inB);

// The parts of the screen where `now` may show other pixels than `before`: the bounds of every call
// that differs, in both frames, merged into at most a few rectangles and kept inside `screen`. Empty
// when the frames are alike.
std::vector<SDL_Rect> changedArea(const CommandList& before, const CommandList& now, const SDL_Rect& screen);

// Draws the calls that touch `area` (all of them for the whole screen), clipped to it.
void playCommands(SDL_Renderer* renderer, const CommandList& list, const SDL_Rect& area);

}  // namespace engine::sdl
